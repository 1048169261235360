#include "app/UI/Game/TransLayer.h"

TransLayer::TransLayer() : engine::Node("TransLayer") { setVisible(false); }

void TransLayer::close()
{
    setVisible(true);
    _state = State::closed;
}

void TransLayer::open()
{
    _state = State::opened;
    setVisible(false);
}

void TransLayer::playClose(Callback callback)
{
    setVisible(true);
    _state = State::closing;
    if (callback) {
        callback();
    }
    close();
}

void TransLayer::playOpen(Callback callback)
{
    setVisible(true);
    _state = State::opening;
    if (callback) {
        callback();
    }
    if (_state == State::opening) {
        open();
    }
}

void TransLayer::readyOpen(Callback callback)
{
    _armed = true;
    _armedCallback = std::move(callback);
}

void TransLayer::onUpdate(double)
{
    if (!_armed || _state != State::closed) {
        return;
    }
    _armed = false;
    playOpen(std::move(_armedCallback));
    _armedCallback = nullptr;
}
