/* libtessik, the thread pool that runs libstravo's periodic work.
 *
 * The functions use the C calling convention and may be called from any thread. Unless its comment
 * says otherwise, each returns CLIENT_OK or CLIENT_FAILED. */
#ifndef TESSIK_H
#define TESSIK_H

#include "client_types.h"

#ifdef __cplusplus
/* A task. It stays its owner's, who removes it from the pool before destroying any part of it. */
class CTPThread {
 public:
  virtual ~CTPThread() = default;

  /* One short step of work, on a thread of the pool; the result is not read. The steps of one task
   * never overlap. A slow step holds up other tasks only when the pool has no thread left. */
  virtual int Run() = 0;
};
#else
typedef struct CTPThread CTPThread;
#endif

CLIENT_BEGIN_C

int TESSIK_Initialize(void);

/* Starts a pool of so many threads and returns its handle, or 0 when it cannot. */
ClientHandle TESSIK_StartTessik(int threadCount);

/* Runs the task's first step at once and then one about every 5 ms. Fails when the pool is not
 * running, or has the task already. */
int TESSIK_AddTPThread(ClientHandle pool, CTPThread* task);

/* Removes the task and waits for a step that another thread is running, so do not hold a lock that
 * the step takes. A step may remove its own task. Fails, harmlessly, for a task that is in no pool,
 * as after TESSIK_StopTessik. */
int TESSIK_DelTPThread(CTPThread* task);

/* Waits for the running steps, ends the threads and forgets the tasks. Not for use inside a step.
 */
int TESSIK_StopTessik(ClientHandle pool);

/* Stops the pools that still run, as unloading does. Not for use inside a step. */
int TESSIK_UnInitialize(void);

CLIENT_END_C

#endif
