/*
 * Guards a job's start and end functions so each runs at most once, with a completion check to
 * poll in between.
 */
#include "connector/queue/QueueJob.h"

namespace VelmoraConnector {

void QueueJob::InvokeStartMethod() {
    if (invokedStartMethod_) return;
    // Set before the call, so a start_ that throws or re-enters is not run again.
    invokedStartMethod_ = true;
    started_ = start_();
}

bool QueueJob::Done() const {
    if (!started_) return false;
    return !started_->DoneMethod || started_->DoneMethod();
}

void QueueJob::InvokeEndMethod() {
    if (invokedEndMethod_) return;
    invokedEndMethod_ = true;
    if (started_ && started_->EndMethod) started_->EndMethod();
}

}  // namespace VelmoraConnector
