#pragma once

/** A pause that keeps the windows responsive: the event loop runs until the time is up. */
namespace Pausemachen {

void PauseSeconds(float seconds);
/** Tests shorten every pause by this factor (1 = real time). */
void SetTimeScale(double factor);
double TimeScale();

} // namespace Pausemachen
