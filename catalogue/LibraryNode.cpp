#include "catalogue/LibraryNode.h"

namespace catalogue {

LibraryNode& LibraryNode::Adopt(std::unique_ptr<LibraryNode> child) {
    child->parent = this;
    auto& list = child->IsFile() ? files : folders;
    list.push_back(std::move(child));
    return *list.back();
}

std::unique_ptr<LibraryNode> MakeNode(std::u16string owner, std::u16string name,
                                      std::filesystem::path path, std::u16string_view kind) {
    auto node = std::make_unique<LibraryNode>();
    node->owner = std::move(owner);
    node->name = std::move(name);
    node->path = std::move(path);
    node->kind = std::u16string(kind);
    return node;
}

} // namespace catalogue
