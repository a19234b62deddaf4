// QsNodeBlock: the blocks from which a list or a map takes its nodes, as the
// class library's collections take theirs: nodes are carved from a block and
// threaded on the collection's free list, and all blocks go back to the heap
// together when the collection is emptied. Blocks come from the library's
// small-block heap (small_blocks.h). A collection's blocks start small
// and double up to its block size, so that the many tiny collections of a
// large tree cost little more than their nodes. A collection's first block
// also holds its state (its ends, its free list): an empty collection then
// holds nothing but a pointer, and a small one a single block.
#pragma once

#include <platform/core/exceptions.h>

#include "platform/core/small_blocks.h"

#include <algorithm>
#include <cstddef>
#include <new>

struct QsNodeBlock {
  QsNodeBlock* next;

  // How many nodes the next block holds, given how many the earlier ones
  // hold. A collection asks only when its free list is empty, that is when
  // every node it has is in use: `inUse` is its count.
  static size_t NextCount(size_t inUse, size_t blockSize) { return std::min(blockSize, inUse + 1); }

  // Adds a block of `count` nodes to the collection whose State is `state`
  // (its first block, holding the State, when it has none yet) and threads
  // them on the State's free list through the node's `link`, so that the
  // block's first node is handed out first.
  template <typename State, typename Node, Node* Node::*link>
  static void AddTo(State*& state, size_t count) {
    void* storage = nullptr;
    if (state == nullptr) state = CreateFirst<State>(count, sizeof(Node), storage);
    else storage = Create(state->blocks, count, sizeof(Node));
    auto* nodes = static_cast<Node*>(storage);
    for (size_t i = count; i-- > 0;) {
      nodes[i].*link = state->free;
      state->free = &nodes[i];
    }
  }

  static void FreeChain(QsNodeBlock*& chain) {
    while (chain != nullptr) {
      QsNodeBlock* next = chain->next;
      qs::SmallBlockGive(chain);
      chain = next;
    }
  }

  // REQUIRES: null, or a first block from CreateFirst, its State destroyed.
  static void FreeFirst(void* first) { qs::SmallBlockGive(first); }

 private:
  // A new block of `count` nodes of `nodeSize` bytes, linked first in the
  // chain; returns the storage of its first node (the others follow it).
  static void* Create(QsNodeBlock*& chain, size_t count, size_t nodeSize) {
    void* memory = qs::SmallBlockTake(kHeader + count * nodeSize);
    if (memory == nullptr) AfxThrowMemoryException();
    auto* block = static_cast<QsNodeBlock*>(memory);
    block->next = chain;
    chain = block;
    return static_cast<char*>(memory) + kHeader;
  }

  // A first block: a State, value-initialised, then `count` nodes of
  // `nodeSize` bytes; the nodes' storage is returned in `nodes`. State holds
  // pointers only, and its size keeps the nodes word-aligned.
  template <typename State>
  static State* CreateFirst(size_t count, size_t nodeSize, void*& nodes) {
    static_assert(sizeof(State) % alignof(void*) == 0 && alignof(State) <= alignof(void*));
    void* memory = qs::SmallBlockTake(sizeof(State) + count * nodeSize);
    if (memory == nullptr) AfxThrowMemoryException();
    nodes = static_cast<char*>(memory) + sizeof(State);
    return new (memory) State{};
  }

  // Nodes hold pointers and strings: word alignment is all they need.
  static constexpr size_t kHeader = sizeof(QsNodeBlock*);
};
