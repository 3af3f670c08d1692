// Times the npm package "feed" on the items that writer_bench wrote: node feed_npm.mjs items-1000.json ...
import { readFileSync } from 'node:fs';
import { Feed } from 'feed';

// Field order of a news item.
const TITEL = 0, LINK = 1, BESCHREIBUNG = 2, AUTOR = 3, EMAIL = 4, ERSCHEINUNG = 6, GUID = 7,
  ANHANG = 9, GROESSE = 10, MIME = 11, KATEGORIE = 12;

function generate(data) {
  const c = data.channel;
  const feed = new Feed({
    title: c.title,
    description: c.description,
    id: c.link,
    link: c.link,
    language: c.language,
    copyright: c.copyright,
    updated: new Date(c.lastBuildDate),
    generator: 'Kuriando',
    docs: 'https://www.rssboard.org/rss-specification',
    image: c.logoUrl,
    author: { name: c.name, email: c.email },
  });
  for (const f of data.items) {
    const item = {
      title: f[TITEL],
      id: f[GUID],
      guid: f[GUID],
      link: f[LINK],
      description: f[BESCHREIBUNG],
      date: new Date(f[ERSCHEINUNG]),
      author: [{ name: f[AUTOR], email: f[EMAIL] }],
      category: [{ name: f[KATEGORIE] }],
    };
    if (f[ANHANG]) item.enclosure = { url: f[ANHANG], length: Number(f[GROESSE]), type: f[MIME] };
    feed.addItem(item);
  }
  return feed.rss2();
}

for (const path of process.argv.slice(2)) {
  const data = JSON.parse(readFileSync(path, 'utf8'));
  const n = data.items.length;
  const runs = n >= 100000 ? 3 : n >= 10000 ? 7 : 21;
  generate(data); // warm-up
  const times = [];
  let size = 0;
  for (let r = 0; r < runs; ++r) {
    const t0 = process.hrtime.bigint();
    const xml = generate(data);
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    size = xml.length;
  }
  times.sort((a, b) => a - b);
  console.log(`feed(npm) items=${n} median_ms=${times[Math.floor(runs / 2)].toFixed(2)} chars=${size}`);
}
