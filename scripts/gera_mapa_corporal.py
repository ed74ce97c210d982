#!/usr/bin/env python3
"""Draws the body map's two pictures from the region table's seeds.

Every seed (and every other hot spot that must share its area) becomes a site; each pixel
within reach of a site takes the region of the nearest one, and a pixel whose right or lower
neighbour belongs to another region (or to the white outside) turns black. A white pixel is
then never 4-adjacent to a white pixel of another region, so every region is closed for a
horizontal-and-vertical fill, and the outside never touches a region.

Usage: scripts/gera_mapa_corporal.py  (rewrites src/inpatient/wounds/figuras/*.bmp)
"""
import pathlib
import re
import struct

RAIZ = pathlib.Path(__file__).resolve().parent.parent
TABELA = RAIZ / "src/inpatient/wounds/xRegioesCorpo.cpp"
SAIDA = RAIZ / "src/inpatient/wounds/figuras"
CORPO = 14  # half the width of the figure around its sites
LIGA = 78  # sites closer than this are joined into one limb or trunk

PONTO = r'(?:\{"(\w+)", (\d+), (\d+), \d+, \d+\}|SemPonto)'


def le_sitios():
    texto = TABELA.read_text(encoding="utf-8")
    frente, costas = [], []
    for m in re.finditer(r'\{(\d+), u"[^"]*", ' + PONTO + ", " + PONTO + ", " + PONTO + r"\}", texto):
        n = int(m.group(1))
        if m.group(2):
            frente.append((int(m.group(3)), int(m.group(4)), n))
        if m.group(5):
            costas.append((int(m.group(6)), int(m.group(7)), n))
        if m.group(8):
            costas.append((int(m.group(9)), int(m.group(10)), n))
    for m in re.finditer(r'\{(\d+), \{"\w+", (\d+), (\d+), \d+, \d+\}\}', texto):
        frente.append((int(m.group(2)), int(m.group(3)), int(m.group(1))))
    return frente, costas


def corpo(largura, altura, sitios):
    """The figure: a disc around every site and a band between every two sites close
    enough to be parts of one limb, so the sites join into head, trunk and limbs."""
    dentro = [[False] * largura for _ in range(altura)]

    def faixa(ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        comprimento2 = dx * dx + dy * dy
        for y in range(max(1, min(ay, by) - CORPO), min(altura - 1, max(ay, by) + CORPO + 1)):
            for x in range(max(1, min(ax, bx) - CORPO), min(largura - 1, max(ax, bx) + CORPO + 1)):
                t = 0.0 if comprimento2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / comprimento2))
                px, py = ax + t * dx, ay + t * dy
                if (x - px) ** 2 + (y - py) ** 2 <= CORPO * CORPO:
                    dentro[y][x] = True

    for i, (ax, ay, _) in enumerate(sitios):
        faixa(ax, ay, ax, ay)
        for bx, by, _ in sitios[i + 1:]:
            if (ax - bx) ** 2 + (ay - by) ** 2 <= LIGA * LIGA:
                faixa(ax, ay, bx, by)
    return dentro


def desenha(largura, altura, sitios):
    # Inside the figure each pixel takes the region of the nearest site, so the regions
    # tile the body and its outline is drawn around them.
    dentro = corpo(largura, altura, sitios)
    rotulo = [[0] * largura for _ in range(altura)]
    for y in range(altura):
        for x in range(largura):
            if not dentro[y][x]:
                continue
            melhor = None
            for sx, sy, n in sitios:
                d = (x - sx) ** 2 + (y - sy) ** 2
                if melhor is None or d < melhor or (d == melhor and n < rotulo[y][x]):
                    melhor = d
                    rotulo[y][x] = n
    preto = [[False] * largura for _ in range(altura)]
    for y in range(altura):
        for x in range(largura):
            r = rotulo[y][x]
            if x + 1 < largura and rotulo[y][x + 1] != r:
                preto[y][x] = True
            if y + 1 < altura and rotulo[y + 1][x] != r:
                preto[y][x] = True
    for sx, sy, n in sitios:
        if preto[sy][sx]:
            raise SystemExit(f"seed of region {n} at {sx},{sy} falls on an outline")
    return preto


def grava_bmp(caminho, largura, altura, preto):
    linha = (largura * 3 + 3) & ~3
    dados = bytearray()
    for y in range(altura - 1, -1, -1):
        for x in range(largura):
            dados += b"\x00\x00\x00" if preto[y][x] else b"\xff\xff\xff"
        dados += b"\x00" * (linha - largura * 3)
    cabecalho = struct.pack("<2sIHHI", b"BM", 54 + len(dados), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, largura, altura, 1, 24, 0, len(dados), 2835, 2835, 0, 0)
    caminho.write_bytes(cabecalho + info + bytes(dados))


def main():
    frente, costas = le_sitios()
    SAIDA.mkdir(parents=True, exist_ok=True)
    grava_bmp(SAIDA / "frente.bmp", 261, 468, desenha(261, 468, frente))
    grava_bmp(SAIDA / "costas.bmp", 290, 466, desenha(290, 466, costas))
    print(f"{len(frente)} front sites, {len(costas)} back sites")


if __name__ == "__main__":
    main()
