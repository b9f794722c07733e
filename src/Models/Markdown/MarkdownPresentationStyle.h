#pragma once

// How a Markdown text is presented: its blocks as they are, or with every list
// re-presented as report items (titles, bodies and cited sources).
enum class MarkdownPresentationStyle {
    plain,
    report,
};
