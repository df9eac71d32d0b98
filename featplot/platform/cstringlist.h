// CStringList: an ordered list of texts walked with POSITION values.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

class CStringList {
public:
    CStringList() = default;
    CStringList(const CStringList&) = delete;
    CStringList& operator=(const CStringList&) = delete;
    ~CStringList();

    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    POSITION AddHead(const CString& text);
    POSITION AddTail(const CString& text);
    void RemoveAll();

    // Only on a list that is not empty.
    const CString& GetHead() const { return head_->text; }
    const CString& GetTail() const { return tail_->text; }

    // Iteration: POSITION pos = list.GetHeadPosition(); while (pos) { text = list.GetNext(pos); }
    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    CString& GetNext(POSITION& pos);
    const CString& GetNext(POSITION& pos) const;
    CString& GetPrev(POSITION& pos);
    CString& GetAt(POSITION pos);
    const CString& GetAt(POSITION pos) const;
    void RemoveAt(POSITION pos);

    // Position of the first element equal to text after start_after (from the head when
    // start_after is null); null when there is none.
    POSITION Find(const char* text, POSITION start_after = nullptr) const;

private:
    struct Node {
        CString text;
        Node* prev = nullptr;
        Node* next = nullptr;
    };
    static Node* node(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION position(Node* n) { return reinterpret_cast<POSITION>(n); }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
