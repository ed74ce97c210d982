// The pre-printed parts of the attendance sheets: captions, "(   ) option" rows and the
// rules the professional writes on, and the "X" a filled sheet places before the option
// an attendance's coded field names.
#pragma once

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <utility>

namespace report {
class Band;
class Label;
}  // namespace report

// A caption at (x, y), `w` wide, sizes in design pixels.
report::Label* TextoFicha(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                          int estilo = 0);

// The signing professional of a sheet at (x, y), `w` wide: his name in bold over his council
// line 16 pixels lower, both centred and named w_Medico and w_Cremeb, in that order.
std::pair<report::Label*, report::Label*> NomeEConselhoFicha(report::Band* b, qreal x, qreal y, qreal w,
                                                             const QString& medico = {}, const QString& conselho = {});

// The options of one band, each kept by its text with the place of its box.
struct GradeFicha {
    QMap<QString, QRectF> opcoes;
    // "(   ) texto" at (x, y), kept by `chave` (the text when empty).
    report::Label* opcao(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, const QString& chave = {});
    // A caption, then its options side by side, each `wColuna` wide; the next free y.
    qreal linha(report::Band* b, qreal x, qreal y, qreal wLegenda, qreal wColuna, const QString& legenda,
                const QStringList& itens);
};

// The cross of a coded field; CruzaFicha puts it in the box of `opcao` (shown) or hides
// it when the grid has no such option (an empty or unknown code).
report::Label* MarcaFicha(report::Band* b, const QString& nome);
void CruzaFicha(report::Label* x, const GradeFicha& g, const QString& opcao);

// A caption in bold and `linhas` rules under it, `w` wide; the next free y.
qreal AreaManuscritaFicha(report::Band* b, qreal y, qreal w, const QString& legenda, int linhas, qreal x = 0);
