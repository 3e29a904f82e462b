/* libstravo, the media client: live video and audio, talk-back, snapshots and recorded files. */
#ifndef STRAVO_H
#define STRAVO_H

#include "stravo/audio.h"
#include "stravo/download.h"
#include "stravo/global.h"
#include "stravo/live.h"
#include "stravo/media.h"
#include "stravo/playback.h"
#include "stravo/search.h"
#include "stravo/snapshot.h"

#endif
