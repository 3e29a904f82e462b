/* libkelpra, the platform client. A host includes this header, which gathers the families.
 *
 * The order of use: KELPRA_Initialize; register the callbacks; KELPRA_LoginDirSvr, and wait for
 * GPS_LOGIN_SUC; work with the families; stop and close what was opened; KELPRA_UnInitialize.
 * Texts are 8-bit strings, on Windows in the ANSI code page. */
#ifndef KELPRA_H
#define KELPRA_H

#include "kelpra/commands.h"
#include "kelpra/device_config.h"
#include "kelpra/downloads.h"
#include "kelpra/login.h"
#include "kelpra/queries.h"
#include "kelpra/uploads.h"
#include "kelpra/vehicles.h"

#endif
