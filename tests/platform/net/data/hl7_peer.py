"""Loopback HL7 worklist peer over MLLP (python3-hl7).

For every order received it writes the raw message and its parsed segments (fields as
lists of components) into the output folder as order-N.json, then answers as asked:
  --reply AA | AR | AE   an acknowledgement with that MSA-1
  --reply silent         no answer at all (the connection stays open)
"""
import argparse, asyncio, json, os, socket

import hl7
from hl7.mllp import start_hl7_server

args = argparse.ArgumentParser()
args.add_argument("--out", required=True)
args.add_argument("--reply", default="AA")
opts = args.parse_args()
count = 0


def fields(segment):
    return [str(field) for field in segment]


async def process(reader, writer):
    global count
    try:
        block = await reader.readblock()
    except Exception:
        writer.close()
        return
    raw = block.decode("latin-1")
    message = hl7.parse(raw.replace("\r\n", "\r"))
    count += 1
    record = {
        "raw": raw,
        "segments": [fields(segment) for segment in message],
    }
    path = os.path.join(opts.out, "order-%d.json" % count)
    with open(path + ".tmp", "w") as f:
        json.dump(record, f)
    os.replace(path + ".tmp", path)
    if opts.reply == "silent":
        await asyncio.sleep(3600)
        return
    writer.writemessage(message.create_ack(opts.reply))
    await writer.drain()
    writer.close()


async def main():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = await start_hl7_server(process, "127.0.0.1", port, encoding="latin-1")
    print("READY %d" % port, flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
