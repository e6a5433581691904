#pragma once

#include <cstdint>
#include <memory>

#include "display/DisplayObject.hpp"
#include "display/VectorContent.hpp"

namespace tivela {

// Shows one piece of vector art (an art file's drawing) in its own units;
// several shapes may share the same content. Hit by the content's bounds.
// `contentVersion()` changes with the content, for the renderer's cache.
class VectorShape : public DisplayObject {
public:
    explicit VectorShape(std::shared_ptr<const VectorContent> content = nullptr) : _content(std::move(content)) {}

    const std::shared_ptr<const VectorContent>& content() const { return _content; }
    void setContent(std::shared_ptr<const VectorContent> content);
    std::uint64_t contentVersion() const { return _version; }

    bool hitsContent(Point local, bool shapeFlag) const override;
    Rectangle contentBounds(const Matrix& toSpace) const override;

private:
    std::shared_ptr<const VectorContent> _content;
    std::uint64_t _version = 0;
};

}  // namespace tivela
