"""The soak's page script and resident-size reading, shared by the
end-to-end soak and its benchmark."""

# One link per notification: the page fires the next only once the viewer has
# started the cycle of the last, so the viewer's loop keeps up. After each
# batch it waits at a gate on the loopback server, so the test can sample the
# viewer at rest; after the last gate it asks to exit.
#
# The next link leaves from a message-channel task, not from a timer set in
# the notification: for each navigation started from such a timer, WebKitGTK
# keeps some memory in the viewer's process (a bare WebKitGTK window that runs
# a script per navigation grows alike, about 0.2 KiB a cycle); from a
# message-channel task it keeps none. That growth is the engine's, at a pace
# no reader reaches, and would hide the viewer's own in this test; the
# benchmark measures both ways (`go_on`).
FROM_MESSAGE = "channel.port2.postMessage(0)"
FROM_TIMER = "setTimeout(fire, 0)"
SCRIPT = """
var links = %(links)s, gate = %(gate)s, batch = %(batch)d;
var next = 0, notified = 0, begun = false, waiting = false, passed = -1;
var channel = new MessageChannel();
channel.port1.onmessage = function () { fire(); };
window.CmdFromApp = function (what, who) {
  notified++;
  if (what !== 'notify' || who !== 'app') document.title = 'bad call ' + what + ' ' + who;
  if (!begun) { begun = true; %(go_on)s; }
  else if (waiting) { waiting = false; %(go_on)s; }
};
function fire() {
  if (next > 0 && next %% batch === 0 && passed !== next) {
    document.title = 'paused ' + next + ' notified ' + notified;
    pause();
    return;
  }
  waiting = true;
  location.replace(links[next++]);
}
function pause() {
  fetch(gate + next, {cache: 'no-store'}).then(function (r) { return r.text(); }).then(function (text) {
    if (text !== 'go') { setTimeout(pause, 100); return; }
    passed = next;
    if (next === links.length) location.href = '#app:exit@'; else fire();
  }, function () { setTimeout(pause, 100); });
}
"""



def resident_kib(pid):
    """The process's resident size (VmRSS) in KiB."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for process {pid}")
