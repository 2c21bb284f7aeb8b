#pragma once
#include <memory>

#include "connector/queue/QueueExecutor.h"
#include "platform/engine/core/Component.h"

namespace CentreDemo {

// Runs the connector queue's Update once per frame of the scene it lives in.
class QueuePump : public Engine::Component {
public:
    std::shared_ptr<VelmoraConnector::QueueExecutor> queue;

protected:
    void Update() override {
        if (queue) queue->Update();
    }
};

}  // namespace CentreDemo
