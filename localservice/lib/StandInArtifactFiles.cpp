/*
 * Builds complete PDF, Markdown, PNG and AVI files as byte strings in memory, keeping no state
 * between calls. Small writers for fixed byte orders and for chunks carry the binary formats: PNG
 * takes big-endian numbers and a checksum per chunk, AVI little-endian numbers and even-sized
 * chunks. Lengths and offsets are measured from bytes already built, so inner parts are assembled
 * before the parts that enclose them. The picture and the video frames take their pixels from the
 * same colour function.
 */
#include "StandInArtifactFiles.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Most significant byte first, the order PNG requires: 320 becomes 00 00 01 40.
void putBE32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xFF));
}

// Least significant byte first, the order RIFF requires: 320 becomes 40 01 00 00.
void putLE32(std::string& out, std::uint32_t v)
{
    for (int shift = 0; shift <= 24; shift += 8)
        out.push_back(char((v >> shift) & 0xFF));
}

void putLE16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v & 0xFF));
    // No mask is needed, since a 16-bit value shifted by 8 is at most 255.
    out.push_back(char(v >> 8));
}

// The CRC-32 that PNG prescribes, worked out bit by bit without a table. It starts from all ones
// and is inverted at the end; a reader rejects the chunk if either step is missing.
std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast stops a negative char from being sign-extended: 0x89 would otherwise enter as
        // 0xFFFFFF89 where char is signed.
        crc ^= std::uint8_t(c);
        // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The type must have at least four characters, because exactly four are read.
void pngChunk(std::string& out, const char* type, const std::string& data)
{
    putBE32(out, std::uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBE32(out, crc32(typed));
}

// One colour of the sample picture at a point: a violet to teal gradient with a sun.
void colourAt(int x, int y, int width, int height, std::uint8_t rgb[3])
{
    // Both fractions run from 0 to 1 across the picture. The lower bound of 1 avoids a division by
    // zero for a picture one pixel wide or high.
    const double fx = double(x) / std::max(1, width - 1);
    const double fy = double(y) / std::max(1, height - 1);
    rgb[0] = std::uint8_t(139 * (1 - fx) + 40 * fx);
    rgb[1] = std::uint8_t(109 * (1 - fx) + 180 * fx);
    rgb[2] = std::uint8_t(255 * (1 - fy * 0.4));
    const int dx = x - width * 2 / 3;
    const int dy = y - height / 3;
    // Comparing squares avoids a root. At 320 by 200 the centre is (213, 66) and the radius 33; a
    // height under 6 gives radius 0, and no sun is drawn.
    if (dx * dx + dy * dy < (height / 6) * (height / 6)) {
        rgb[0] = 255;
        rgb[1] = 214;
        rgb[2] = 102;
    }
}

// An RIFF chunk: four-letter id, little-endian size, data padded to an even size.
std::string riffChunk(const char* id, const std::string& data)
{
    std::string out(id, 4);
    putLE32(out, std::uint32_t(data.size()));
    out += data;
    // The padding byte is not counted in the size field: 3 bytes of data are written with size 3
    // and take 12 bytes in all.
    if (data.size() % 2)
        out.push_back('\0');
    return out;
}

// The list type is the first four bytes of the chunk's data, so the size includes it.
std::string riffList(const char* type, const std::string& data)
{
    return riffChunk("LIST", std::string(type, 4) + data);
}

} // namespace

namespace StandInArtifactFiles {

std::string pdf()
{
    const std::string stream = "BT /F1 24 Tf 72 720 Td (Spring launch plan) Tj ET\n"
                               "BT /F1 12 Tf 72 690 Td (1. Confirm stockists by March 1) Tj ET\n"
                               "BT /F1 12 Tf 72 672 Td (2. Ship samples by March 8) Tj ET\n";
    // An object's number is its place here plus one, and references such as "3 0 R" rely on that;
    // a new object belongs at the end unless the references are renumbered.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number, where the
        // cross-reference table has to lead.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // Each table entry must be exactly 20 bytes, the space before the line end included; the
        // 21st holds the terminating zero.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string markdown()
{
    return "# Launch checklist\n\n"
           "The spring collection goes live on the **14th**. Before then:\n\n"
           "- Confirm the boutique stockists\n"
           "- Ship the sample boxes\n"
           "- Draft a short note for each stockist\n\n"
           "> Keep each note under four sentences.\n";
}

std::string png(int width, int height)
{
    QByteArray raw;
    // One filter byte and three colour bytes per pixel for each row: 961 * 200 = 192200 bytes at
    // 320 by 200.
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            std::uint8_t rgb[3];
            colourAt(x, y, width, height, rgb);
            raw.append(char(rgb[0])).append(char(rgb[1])).append(char(rgb[2]));
        }
    }
    // qCompress puts the length in front of a zlib stream; PNG wants the stream alone.
    const QByteArray zlib = qCompress(raw).mid(4);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBE32(header, std::uint32_t(width));
    putBE32(header, std::uint32_t(height));
    // The explicit length is needed because the text holds zero bytes; without it the string would
    // end after two.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", zlib.toStdString());
    pngChunk(out, "IEND", {});
    return out;
}

std::string avi(int width, int height, int frames)
{
    const int fps = 10;
    // Rows in the video are padded to a multiple of four bytes: a width of 64 stays at 192, a
    // width of 65 goes from 195 to 196.
    const std::uint32_t rowBytes = std::uint32_t((width * 3 + 3) & ~3);
    const std::uint32_t frameBytes = rowBytes * std::uint32_t(height);

    std::string avih;
    putLE32(avih, 1000000 / fps); // microseconds per frame
    putLE32(avih, frameBytes * fps);
    putLE32(avih, 0);
    putLE32(avih, 0x10); // has an index
    putLE32(avih, std::uint32_t(frames));
    putLE32(avih, 0);
    putLE32(avih, 1); // streams
    putLE32(avih, frameBytes);
    putLE32(avih, std::uint32_t(width));
    putLE32(avih, std::uint32_t(height));
    for (int i = 0; i < 4; ++i)
        putLE32(avih, 0);

    std::string strh("vids", 4);
    strh += std::string("DIB ", 4);
    putLE32(strh, 0);            // flags
    putLE16(strh, 0);            // priority
    putLE16(strh, 0);            // language
    putLE32(strh, 0);            // initial frames
    // Rate divided by scale is the frame rate, 10 / 1, and has to agree with the 100000
    // microseconds per frame in the main header.
    putLE32(strh, 1);            // scale
    putLE32(strh, std::uint32_t(fps)); // rate
    putLE32(strh, 0);            // start
    putLE32(strh, std::uint32_t(frames));
    putLE32(strh, frameBytes);
    putLE32(strh, 0xFFFFFFFFu);  // quality
    putLE32(strh, 0);            // sample size
    putLE16(strh, 0);
    putLE16(strh, 0);
    putLE16(strh, std::uint16_t(width));
    putLE16(strh, std::uint16_t(height));

    std::string strf;
    // The size of this header itself, 40 bytes. The positive height below declares rows stored
    // from the bottom up, which is why the frame loop counts y downwards.
    putLE32(strf, 40);
    putLE32(strf, std::uint32_t(width));
    putLE32(strf, std::uint32_t(height));
    putLE16(strf, 1);
    putLE16(strf, 24);
    putLE32(strf, 0); // uncompressed
    putLE32(strf, frameBytes);
    for (int i = 0; i < 4; ++i)
        putLE32(strf, 0);

    const std::string hdrl = riffList("hdrl", riffChunk("avih", avih)
                                                  + riffList("strl", riffChunk("strh", strh) + riffChunk("strf", strf)));
    std::string movi;
    std::string index;
    for (int f = 0; f < frames; ++f) {
        std::string frame;
        frame.reserve(frameBytes);
        for (int y = height - 1; y >= 0; --y) { // bottom-up rows, BGR
            std::string row;
            for (int x = 0; x < width; ++x) {
                std::uint8_t rgb[3];
                // Each frame samples further right and wraps at the edge, so the picture slides
                // round once over the clip: at width 64 with 20 frames, frame 5 starts at column
                // 16.
                colourAt((x + f * width / frames) % width, y, width, height, rgb);
                row.push_back(char(rgb[2]));
                row.push_back(char(rgb[1]));
                row.push_back(char(rgb[0]));
            }
            row.resize(rowBytes, '\0');
            frame += row;
        }
        // Index offsets count from the "movi" type word, hence the 4, and are taken before the
        // frame is appended. At 64 by 40 the first frame is at 4 and the second at 4 + 8 + 7680 =
        // 7692.
        const std::uint32_t offset = std::uint32_t(4 + movi.size());
        movi += riffChunk("00db", frame);
        index += std::string("00db", 4);
        putLE32(index, 0x10); // key frame
        putLE32(index, offset);
        putLE32(index, frameBytes);
    }
    const std::string body = std::string("AVI ", 4) + hdrl + riffList("movi", movi) + riffChunk("idx1", index);
    std::string out("RIFF", 4);
    // The size covers everything after these first eight bytes, the "AVI " type included, so it
    // can only be written once the body is complete.
    putLE32(out, std::uint32_t(body.size()));
    return out + body;
}

} // namespace StandInArtifactFiles
