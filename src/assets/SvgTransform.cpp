/*
 * Folds a list of `name(numbers)` steps into a single matrix, and takes a matrix apart into
 * position, scale and rotation. `Reader` walks the text once, handing out names, brackets and
 * numbers; `step` picks the matrix by name and count of numbers, and `parse` chains the results.
 * The first step that cannot be read ends the parse with no matrix at all, not with the part read
 * so far.
 */
#include "assets/SvgTransform.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/FromChars.hpp"

namespace tivela {

namespace {

// Degrees in a radian: dividing by it gives radians, multiplying gives degrees.
constexpr double DEGREES = 180.0 / std::numbers::pi;

class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    // Skips white space and, with `comma`, one comma among it.
    void skip(bool comma = false) {
        while (_pos < _text.size() &&
               (std::isspace(static_cast<unsigned char>(_text[_pos])) || (comma && _text[_pos] == ','))) {
            // Clearing the flag leaves a second comma unread, so in "1,,2" the number parse meets
            // it and fails.
            if (_text[_pos] == ',') comma = false;
            ++_pos;
        }
    }
    bool atEnd() {
        skip(true);
        return _pos >= _text.size();
    }
    std::string_view word() {
        skip(true);
        const std::size_t start = _pos;
        while (_pos < _text.size() && std::isalpha(static_cast<unsigned char>(_text[_pos]))) ++_pos;
        return _text.substr(start, _pos - start);
    }
    bool take(char c) {
        skip();
        if (_pos >= _text.size() || _text[_pos] != c) return false;
        ++_pos;
        return true;
    }
    // Up to 6 numbers before ")"; answers how many, or -1 on bad text.
    int numbers(double (&out)[6]) {
        int n = 0;
        for (;;) {
            skip(n > 0);
            if (take(')')) return n;
            // Tested after the bracket, so six numbers and ")" still succeed, while a seventh
            // number or a missing ")" fails.
            if (n == 6 || _pos >= _text.size()) return -1;
            const char* begin = _text.data() + _pos;
            const auto [end, ec] = fromChars(begin, _text.data() + _text.size(), out[n]);
            if (ec != std::errc{}) return -1;
            _pos += end - begin;
            ++n;
        }
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

// Reads only the first `n` slots of `v`, as the rest are not set. An `n` of -1 fits no case and
// falls through to no matrix, as an unknown name does.
std::optional<Matrix> step(std::string_view name, const double (&v)[6], int n) {
    if (name == "matrix" && n == 6) return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (name == "translate" && (n == 1 || n == 2)) return Matrix{1, 0, 0, 1, v[0], n == 2 ? v[1] : 0};
    if (name == "scale" && (n == 1 || n == 2)) return Matrix{v[0], 0, 0, n == 2 ? v[1] : v[0], 0, 0};
    if (name == "rotate" && (n == 1 || n == 3)) {
        const Matrix turn = Matrix::fromTransform(0, 0, 1, 1, v[0]);
        if (n == 1) return turn;
        // About (cx, cy): move it to the origin, turn, move back.
        return Matrix{1, 0, 0, 1, -v[1], -v[2]}.concatenated(turn).concatenated({1, 0, 0, 1, v[1], v[2]});
    }
    if (name == "skewX" && n == 1) return Matrix{1, 0, std::tan(v[0] / DEGREES), 1, 0, 0};
    if (name == "skewY" && n == 1) return Matrix{1, std::tan(v[0] / DEGREES), 0, 1, 0, 0};
    return std::nullopt;
}

}  // namespace

std::optional<Matrix> SvgTransform::parse(std::string_view text) {
    Reader in(text);
    Matrix m;
    while (!in.atEnd()) {
        const std::string_view name = in.word();
        double v[6];
        if (name.empty() || !in.take('(')) return std::nullopt;
        const std::optional<Matrix> s = step(name, v, in.numbers(v));
        // For "translate(10,4) scale(2)", the point (1,1) is doubled to (2,2) and then moved to
        // (12,6).
        if (!s) return std::nullopt;
        // The list reads outside in: the rightmost step applies first.
        m = s->concatenated(m);
    }
    return m;
}

MovieClip::Pose SvgTransform::pose(const Matrix& m) {
    const double scaleX = std::hypot(m.a, m.b);
    MovieClip::Pose p;
    p.x = m.tx;
    p.y = m.ty;
    p.scaleX = scaleX;
    // The determinant over scaleX keeps the sign of a mirroring. {-1, 0, 0, 1} gives scaleX 1,
    // scaleY -1 and rotation 180: a flip across is a flip down plus a half turn.
    p.scaleY = scaleX == 0 ? std::hypot(m.c, m.d) : (m.a * m.d - m.b * m.c) / scaleX;
    p.rotation = scaleX == 0 ? 0 : std::atan2(m.b, m.a) * DEGREES;
    return p;
}

void SvgTransform::place(DisplayObject& object, const Matrix& m) {
    const MovieClip::Pose p = pose(m);
    object.setX(p.x);
    object.setY(p.y);
    object.setScaleX(p.scaleX);
    object.setScaleY(p.scaleY);
    object.setRotation(p.rotation);
}

}  // namespace tivela
