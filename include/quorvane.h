/* Quorvane, the device-configuration panel: a dialog that the host places in one of its windows to
 * view and change the configuration of one device. The panel never reaches the device itself: each
 * record travels as one packet through the configuration function that the host registers.
 *
 * Everything runs on the host's user-interface thread, the one that created the panel and runs
 * its message loop; no export may be called from another thread. The host functions are called
 * on that thread too, from inside the panel's message handling, and must not call back into the
 * panel. The panel lives until the next MDVR_DisplayConfig or until the library is unloaded. */
#ifndef QUORVANE_H
#define QUORVANE_H

#include "client_types.h"

CLIENT_BEGIN_C

/* ---- Packets --------------------------------------------------------------------------------- */

enum {
  MDVR_CFG_GET = 0, /* `op` of MDVR_ConfigFunction: read one record from the device */
  MDVR_CFG_SET = 1, /* write one record */
  MDVR_CFG_BLOCK_DATA = 1024
};

/* One packet on its way to the device or back. A packet is the 14-byte head AB BA 3A A3 01 00 01,
 * the command code (4 bytes), 01, the payload length n (2 bytes), n bytes of payload and a 2-byte
 * checksum: the sum of all bytes before it, modulo 65536. Head fields and checksum are big-endian;
 * the payload is the device's record, whose own fields are little-endian. */
typedef struct MdvrCfgBlock {
  uint32_t length; /* bytes of `data` in use: 16 + n */
  uint8_t data[MDVR_CFG_BLOCK_DATA];
} MdvrCfgBlock;

/* Carries `request` to the device and its answer back into `reply` (a zeroed block: fill `data`
 * with the device's packet and `length` with its length). Non-zero means that the device answered;
 * the panel then also checks the reply's checksum. `user` is what MDVR_SetConfigFunction was given.
 * Both blocks belong to the panel and are valid only during the call. */
typedef int32_t(CLIENT_CALL* MDVR_ConfigFunction)(int32_t op, const MdvrCfgBlock* request,
                                                  MdvrCfgBlock* reply, ClientValue user);

enum {
  MDVR_FILE_EXPORT = 0, /* `op` of MDVR_ConfigFileFunction: save the device's configuration */
  MDVR_FILE_IMPORT = 1  /* load the device's configuration from the file */
};

/* Imports or exports the device's configuration file at `path` (ANSI code page, valid only during
 * the call). The result is not read. Called only from the maintenance page, after the user chose a
 * ".conf" file in the file dialog; an imported file exists. */
typedef int32_t(CLIENT_CALL* MDVR_ConfigFileFunction)(int32_t op, const char* path,
                                                      ClientValue user);

/* ---- Exports --------------------------------------------------------------------------------- */

/* Keeps the two functions and the user value for every later call; a later call replaces them.
 * Either function may be NULL: without a configuration function nothing is read or written and the
 * pages show zeros; without a file function import and export stop after the file dialog. */
void CLIENT_CALL MDVR_SetConfigFunction(MDVR_ConfigFunction config, MDVR_ConfigFileFunction file,
                                        ClientValue user);

/* The language file (ANSI or UTF-16LE with its byte-order mark; lines "id=text"). The default is
 * "Chinese.txt" in the folder of the host's executable. Captions are taken when the panel is
 * made; texts that the pages look up later (messages, lists) follow a new path at once.
 * Returns 1. */
int CLIENT_CALL MDVR_SetLangPath(const char* path);

/* Makes the panel, a child window that fills the client area of `parent`, shows its first page
 * and reads that page's records at once. A panel made before is destroyed first. `unused` is not
 * read. Returns the panel's window, or NULL when it could not be made. If the host destroys
 * `parent`, the panel goes with it; the library then stays usable. */
void* CLIENT_CALL MDVR_DisplayConfig(void* parent, ClientValue unused);

/* Offers the panel a message of the host's loop (a Win32 MSG) before the host translates and
 * dispatches it. Keys other than Tab are left to the host; Tab moves the focus inside the panel.
 * Non-zero means that the panel has handled the message and the host must not dispatch it. */
int CLIENT_CALL MDVR_DllPreTranslateMessage(void* message);

/* The size that the host's window for the panel should have: 800 by 520 pixels. */
int CLIENT_CALL MDVR_GetDisplayWidth(void);
int CLIENT_CALL MDVR_GetDisplayHeight(void);

/* Kept for hosts that call them: they do nothing. The first two return 1, the last 0. */
int CLIENT_CALL MDVR_SaveLocalCfgFile(ClientValue a, ClientValue b);
int CLIENT_CALL MDVR_ActivePage(void);
int CLIENT_CALL MDVR_IsLoadConfigFile(void);

CLIENT_END_C

#endif
