#pragma once

// The small files behind the stand-in's artifacts, made in memory: a one-page PDF, a
// Markdown note, a PNG picture and a short uncompressed AVI video.

#include <string>

namespace StandInArtifactFiles {
std::string pdf();
std::string markdown();
std::string png(int width, int height);
std::string avi(int width, int height, int frames);
} // namespace StandInArtifactFiles
