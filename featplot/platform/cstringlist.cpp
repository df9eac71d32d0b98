/*
 * Implements a doubly linked list of heap nodes, each holding its own CString, with head_, tail_
 * and count_ kept in step by every add and remove. A POSITION is a node's address cast to the
 * opaque type, so a walk from GetHeadPosition with GetNext ends when the last node's null next
 * becomes the position. A position stays usable until its own node is removed; RemoveAll and the
 * destructor free every node.
 */
#include "platform/cstringlist.h"

CStringList::~CStringList() {
    RemoveAll();
}

POSITION CStringList::AddHead(const CString& text) {
    Node* n = new Node{text, nullptr, head_};
    if (head_)
        head_->prev = n;
    else
        tail_ = n;
    head_ = n;
    ++count_;
    return position(n);
}

POSITION CStringList::AddTail(const CString& text) {
    Node* n = new Node{text, tail_, nullptr};
    if (tail_)
        tail_->next = n;
    else
        head_ = n;
    tail_ = n;
    ++count_;
    return position(n);
}

void CStringList::RemoveAll() {
    while (head_) {
        Node* next = head_->next;
        delete head_;
        head_ = next;
    }
    tail_ = nullptr;
    count_ = 0;
}

POSITION CStringList::GetHeadPosition() const {
    return position(head_);
}
POSITION CStringList::GetTailPosition() const {
    return position(tail_);
}

CString& CStringList::GetNext(POSITION& pos) {
    Node* n = node(pos);
    // pos moves before the text is returned, so GetNext on the last node returns its text and
    // leaves pos null; pos must not be null on entry.
    pos = position(n->next);
    return n->text;
}

const CString& CStringList::GetNext(POSITION& pos) const {
    Node* n = node(pos);
    pos = position(n->next);
    return n->text;
}

CString& CStringList::GetPrev(POSITION& pos) {
    Node* n = node(pos);
    pos = position(n->prev);
    return n->text;
}

CString& CStringList::GetAt(POSITION pos) {
    return node(pos)->text;
}
const CString& CStringList::GetAt(POSITION pos) const {
    return node(pos)->text;
}

void CStringList::RemoveAt(POSITION pos) {
    Node* n = node(pos);
    if (!n) return;
    if (n->prev)
        n->prev->next = n->next;
    else
        head_ = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        tail_ = n->prev;
    delete n;
    --count_;
}

POSITION CStringList::Find(const char* text, POSITION start_after) const {
    Node* n = start_after ? node(start_after)->next : head_;
    for (; n; n = n->next) {
        if (n->text == text) return position(n);
    }
    return nullptr;
}
