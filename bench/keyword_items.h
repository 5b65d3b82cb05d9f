// 100,000 graphics' names and keywords for the keyword benchmarks, and the plain scan
// they are measured against: each word of the query looked for anywhere in the name or
// a keyword, all held in memory as lower-case strings.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RMBCString.h"

namespace keyword_bench {

// Generates a repeatable list of named, keyworded items and times a substring search over it.
// Items() builds the list once and hands out the same one afterwards; LinearScan copies it and
// lowers the names before timing starts.
constexpr int kItemCount = 100000;
inline const char* const kQuery = "gatto fiore";

struct Item {
  std::string name;
  std::vector<std::string> keywords;
};

inline const std::vector<Item>& Items() {
  static const char* const kWords[] = {
      "gatto",   "cane",    "fiore",     "albero",    "mare",  "sole",   "luna",   "stella",   "natale",  "festa",
      "torta",   "regalo",  "casa",      "strada",    "monte", "lago",   "fiume",  "rosa",     "giglio",  "uccello",
      "pesce",   "barca",   "treno",     "libro",     "penna", "scuola", "musica", "ballo",    "caffè",   "città",
      "gattino", "fiorito", "cagnolino", "alberello", "marea", "solare", "lunare", "stellina", "festoso", "tortina"};
  static const std::vector<Item> items = [] {
    std::mt19937 random(100000);
    const auto word = [&random] { return RMBCString::FromUtf8(kWords[random() % std::size(kWords)]).GetStdString(); };
    std::vector<Item> made;
    made.reserve(kItemCount);
    for (int i = 0; i < kItemCount; ++i) {
      Item item;
      // The name is built in two statements because operands of one expression may be evaluated in
      // either order, which could swap the two random words.
      item.name = word() + " ";
      item.name += word() + " " + std::to_string(i);
      // With nine words drawn from forty, an item holds both query words with a chance of about
      // 3.8%, or some 3,800 items in all.
      for (int k = 0; k < 7; ++k) item.keywords.push_back(word());
      made.push_back(std::move(item));
    }
    return made;
  }();
  return items;
}

inline void LinearScan(benchmark::State& state) {
  std::vector<Item> lower = Items();
  for (Item& item : lower) {
    RMBCString name(item.name);
    name.ToLower();
    item.name = name.GetStdString();
  }
  // These are kQuery's words already split, so the two must change together.
  const std::vector<std::string> words = {"gatto", "fiore"};
  int64_t found = 0;
  for (auto _ : state) {
    std::vector<const Item*> matches;
    for (const Item& item : lower) {
      bool match = false;
      for (const std::string& word : words) {
        // Every word must be found, each in the name or any keyword: "gatto mare 5" with the
        // keyword "fiore" matches. The first word missing from both ends the item's search.
        match = item.name.find(word) != std::string::npos;
        for (size_t k = 0; !match && k < item.keywords.size(); ++k)
          match = item.keywords[k].find(word) != std::string::npos;
        if (match) break;
      }
      if (match) matches.push_back(&item);
    }
    found = static_cast<int64_t>(matches.size());
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kItemCount);
}

}  // namespace keyword_bench
