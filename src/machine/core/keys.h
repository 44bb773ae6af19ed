#pragma once

namespace vx::keys {

// The key codes the machine's windows act on, in the Windows virtual-key
// numbering the rules are written in. The desktop and the scenario runner
// translate their keys into these; digits and keypad digits run on from 0.
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32, k0 = 48, k1 = 49, k2 = 50,
              k3 = 51, kC = 67, kPad0 = 96, kPad1 = 97, kPad2 = 98, kPad3 = 99, kF1 = 112,
              kOem3 = 192, kOem8 = 223;

}  // namespace vx::keys
