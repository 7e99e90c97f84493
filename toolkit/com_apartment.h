// COM on the toolkit's thread, started once before any window and ended at shutdown. The shell
// asks for it before ShellExecute, as what it calls may be a COM object; an assistive client's
// request for a control's name comes as a message sent from another process, which is no place
// to start it.
#pragma once

namespace varnolt {

// Apartment-threaded, with OLE1's DDE off, as the shell asks.
void startCom();
void endCom();
// False where it could not start: the controls then keep the system's names.
bool comOnThisThread();

}  // namespace varnolt
