/*
 * Splits text into lines and places them in a box, in pixels from the box's top-left corner with y
 * down. `Generate` has `Wrap` cut the text at newlines and, given a width, at spaces; `BreakWord`
 * steps in for a single word wider than the line. `Generate` then drops lines that exceed the
 * height, if asked, and aligns what is left.
 */
#include "platform/engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Font.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence that starts with byte `c`.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation or invalid byte counts as one character, so the caller's loop still
    // moves on.
    return 1;
}

// Breaks a word too wide for a line between characters; appends the pieces.
void BreakWord(Font& font, int size, std::string_view word, float width,
               std::vector<std::string>& out) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        // Limited to the bytes left, for a sequence cut off at the end of the word.
        size_t n = std::min(Utf8Len(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + std::string(word.substr(i, n));
        // A piece takes at least one character even if that alone is too wide; otherwise a very
        // narrow width would produce empty pieces.
        if (!piece.empty() && static_cast<float>(font.TextWidth(size, next)) > width) {
            out.push_back(piece);
            piece = std::string(word.substr(i, n));
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    if (!piece.empty()) out.push_back(piece);
}

}  // namespace

std::vector<std::string> TextGenerator::Wrap(Font& font, int size, std::string_view text,
                                             float wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // Each newline ends a paragraph, so "a\n" gives "a" and an empty line, and an empty text
        // gives one empty line.
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Accepts Windows line ends, where a carriage return precedes the newline.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // Unwrapped paragraphs keep their spaces as written. Wrapped ones lose leading and
        // trailing spaces and shrink runs to one, so "a  b" becomes "a b".
        if (wrapWidth <= 0.f) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t pos = 0;
            bool any = false;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string_view word = para.substr(
                    pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
                // One past the end marks the last word as taken and ends the loop.
                pos = sp == std::string_view::npos ? para.size() + 1 : sp + 1;
                if (word.empty() && !line.empty()) continue;  // runs of spaces collapse at breaks
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                if (static_cast<float>(font.TextWidth(size, candidate)) <= wrapWidth) {
                    line = std::move(candidate);
                    continue;
                }
                if (!line.empty()) {
                    lines.push_back(line);
                    any = true;
                    line.clear();
                }
                if (static_cast<float>(font.TextWidth(size, word)) <= wrapWidth) {
                    line = std::string(word);
                } else {
                    std::vector<std::string> pieces;
                    BreakWord(font, size, word, wrapWidth, pieces);
                    // All pieces but the last are finished lines. The last stays open, so the next
                    // word can still join it.
                    for (size_t k = 0; k + 1 < pieces.size(); ++k) lines.push_back(pieces[k]);
                    line = pieces.empty() ? std::string() : pieces.back();
                    any = any || pieces.size() > 1;
                }
            }
            // An empty paragraph has added nothing so far and still gets its one line, which
            // preserves blank lines in the text.
            if (!line.empty() || !any) lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextGenResult TextGenerator::Generate(Font& font, std::string_view text, const TextGenSettings& s) {
    TextGenResult r;
    if (!font.AtSize(s.pixelSize)) return r;
    std::vector<std::string> lines = Wrap(font, s.pixelSize, text, s.wrapWidth);
    float height = static_cast<float>(font.Height(s.pixelSize));
    float advance = static_cast<float>(font.LineSkip(s.pixelSize)) * s.lineSpacing;
    size_t n = lines.size();
    // Covers all lines, even those truncated below, so callers can see the height the text needs.
    // With a height of 20 and an advance of 24, three lines need 2 * 24 + 20 = 68.
    r.fullHeight = n == 0 ? 0.f : advance * static_cast<float>(n - 1) + height;
    size_t kept = n;
    if (s.truncate && s.boxHeight > 0.f) {
        // Keep the lines whose glyph box ends inside the box (at least none when none fits).
        kept = 0;
        // In a box 50 high those lines end at 20, 44 and 68, so two are kept and `truncated` is
        // set.
        while (kept < n && advance * static_cast<float>(kept) + height <= s.boxHeight + 0.5f)
            ++kept;
        r.truncated = kept < n;
    }
    float blockHeight = kept == 0 ? 0.f : advance * static_cast<float>(kept - 1) + height;
    // Two kept lines are 44 high, so in the middle of a box of 50 they start at 3. If the block is
    // taller than the box, middle and lower alignment give a negative start, and the text
    // overflows at the top.
    float top = (s.boxHeight - blockHeight) * AnchorFromTop(s.alignment);
    for (size_t i = 0; i < kept; ++i) {
        TextGenLine l;
        // The string is moved out of `lines`, so the width has to be measured on `l.text`
        // afterwards.
        l.text = std::move(lines[i]);
        l.width = static_cast<float>(font.TextWidth(s.pixelSize, l.text));
        l.height = height;
        l.x = (s.boxWidth - l.width) * AnchorX(s.alignment);
        l.y = top + advance * static_cast<float>(i);
        r.maxWidth = std::max(r.maxWidth, l.width);
        r.lines.push_back(std::move(l));
    }
    // With no line kept the loop above moved nothing, so `lines` is intact and the width the text
    // would need can still be reported.
    if (kept == 0)
        for (const std::string& l : lines)
            r.maxWidth = std::max(r.maxWidth, static_cast<float>(font.TextWidth(s.pixelSize, l)));
    return r;
}

}  // namespace engine
