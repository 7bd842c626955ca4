#pragma once

#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// What a screen reader user meets in a window, one finding a line; empty when all is well:
// - the window has a name;
// - every focusable control (enabled or not) has a name, its own or its buddy's, that no other
//   control or value label of the window shares, and that is not its current value;
// - a label given a name of its own still exposes what it shows, as its value.
std::vector<std::string> namingProblems(QWidget* window);

// What a keyboard user meets when tabbing round the window, starting at its first control:
// - every enabled focusable control is reached exactly once a round (of a radio group with a
//   checked button only that button: the arrows move within the group);
// - the controls of a group box are visited in one run, without leaving the box between them;
// - within one box the order is the reading order: never back up and to the left, never leftwards
//   along a row.
std::vector<std::string> tabOrderProblems(QWidget* window);

// Both lists, labelled with the window's title.
std::vector<std::string> accessibilityProblems(QWidget* window);

// The audit tests' check of one window: each problem fails the running test, and a picture of the
// window is kept then (QV_SCREENSHOTS=1 keeps one of every window, for a look at the whole tool).
// Returns the window's class name.
std::string auditWindow(QWidget* window);

} // namespace testsupport
