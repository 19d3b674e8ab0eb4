// Starts the calculation core: the WebAssembly the build embedded, instantiated from its bytes
// (no fetch, so it works from file:// and under a policy that forbids every request).
import createCore from 'hobcalc-core';
import wasmBase64 from 'hobcalc-wasm';

function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function loadCore() {
  return createCore({ wasmBinary: decodeBase64(wasmBase64) });
}
