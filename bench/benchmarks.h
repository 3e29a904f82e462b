#pragma once

#include "bench/servers.h"

// Each logs in where it needs to, measures, and prints its rows.
namespace bench {

void ManyStreams(const Platforms& platforms);
void StreamIntake(const Platforms& platforms);
void FirstFrame(const Platforms& platforms);
void Stopping(const Platforms& platforms);
void Download(const Platforms& platforms);
void PlaybackMemory(const Platforms& platforms);
void Commands(const Platforms& platforms);
void Idle(const Platforms& platforms);

}  // namespace bench
