// Starts the calculation core: the WebAssembly the build embedded gzip-compressed, inflated by
// the browser's own DecompressionStream and instantiated from its bytes (no fetch, so it works
// from file:// and under a policy that forbids every request).
import createCore from 'hobcalc-core';
import wasmBase64 from 'hobcalc-wasm';

function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function gunzip(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export async function loadCore() {
  return createCore({ wasmBinary: await gunzip(decodeBase64(wasmBase64)) });
}
