#pragma once

// Moves a window as if its caption were dragged, while the left mouse button is held: the
// window manager's own move where there is one, else our own drag that follows the pointer
// until the release. With no button held it does nothing, as the system's move command then
// ends at once.

class QPoint;
class QWidget;

namespace Platform {

// `pointer` is the pointer's global position of the event that asks for the move.
void StartWindowMove(QWidget *window, const QPoint &pointer);

// True while our own drag follows the pointer.
bool FollowingPointer();

} // namespace Platform
