/*
 * Provides the base on which large A4 labels are built, and two helpers that position or read the
 * shared datasets. A derived class lays out its rows with criaLinhas, which records the value
 * labels by name, and its preenche then writes them through poe. Gera clears, fills and renders in
 * that order; Visualiza does the same and opens the preview.
 */
#include "printing/labels/xEtiquetaGrande.h"

#include <QScopeGuard>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFormaEtiqueta.h"
#include "printing/xValorDoDataSet.h"

namespace impresso {

void PosicionaEtiquetaGrande(TDados& dados)
{
    db::DataSet* cps = dados.CPS1;
    if (!dados.Convenio->active())
        dados.Convenio->open();
    dados.FixaPaciente(valorDe(cps, "CODIGOPAC"));
    if (cps->active() && !cps->isEmpty())
        dados.Convenio->locate(QStringLiteral("CONVENIO"), cps->field(QStringLiteral("CONVENIO")).value());
}

// Swaps the query's second line for a condition on one professional, reads the name and restores
// the dataset. The text must have at least two lines, and the second must be the one that may be
// replaced.
QString NomeDoResponsavelEmMedicos(TDados& dados, int medresp)
{
    db::DataSet& medicos = *dados.Medicos;
    const QStringList linhas = medicos.sql().lines();
    const bool aberto = medicos.active();
    const QVariant chave = aberto && !medicos.isEmpty() ? medicos.field(QStringLiteral("A_MEDICOS")).value() : QVariant();
    // Set up before the first close, so it also runs when the open or the read throws. On a normal
    // return the name has already been read by then. The row is sought again only if the dataset
    // was open on one.
    const auto volta = qScopeGuard([&] {
        medicos.close();
        medicos.sql().setLines(linhas);
        if (aberto) {
            medicos.open();
            if (chave.isValid())
                medicos.locate(QStringLiteral("A_MEDICOS"), chave);
        }
    });
    medicos.close();
    QStringList restrito = linhas;
    restrito[1] = QStringLiteral("WHERE A_MEDICOS = :MEDRESP_ETIQUETA");
    medicos.sql().setLines(restrito);
    medicos.param(QStringLiteral("MEDRESP_ETIQUETA")).setValue(medresp);
    medicos.open();
    return valorDe(&medicos, "A_NOME");
}

}  // namespace impresso

EtiquetaGrande::EtiquetaGrande(TDados& dados, const QString& titulo) : dados_(dados)
{
    title = titulo;
    previewMinimizeButton = false;
    page.setPaper(report::Paper::A4);
    printIfEmpty = true;
    bloco_ = addBand(report::BandType::Title, 70);
    bloco_->name = QStringLiteral("Bloco");
}

// Each row moves down by altura + 0.5, so height 4 from y = 0 gives rows at 0, 4.5 and 9. A
// largura of 0 draws no caption and starts the value at x; a null nome draws no value. Names must
// be unique in a label, as a repeated one replaces the earlier entry in valores_.
void EtiquetaGrande::criaLinhas(const std::vector<std::vector<Campo>>& linhas, const Letra& letra, qreal altura, qreal y)
{
    for (const auto& linha : linhas) {
        for (const Campo& c : linha) {
            if (c.largura > 0)
                etiqueta::rotulo(*bloco_, QRectF(c.x, y, c.largura, altura), QString::fromUtf8(c.rotulo), letra.familia,
                                 letra.pontos, letra.rotuloNegrito);
            if (c.nome)
                valores_.insert(QString::fromLatin1(c.nome),
                                etiqueta::rotulo(*bloco_, QRectF(c.x + c.largura, y, c.larguraValor, altura), QString(),
                                                 letra.familia, letra.pontos, letra.valorNegrito, c.nome));
        }
        y += altura + 0.5;
    }
}

// A name that was never laid out is ignored, so a preenche may offer values its layout does not
// show.
void EtiquetaGrande::poe(const char* nome, const QString& texto)
{
    if (report::Label* l = valores_.value(QString::fromLatin1(nome)))
        l->caption = texto;
}

const report::Document& EtiquetaGrande::Gera()
{
    // Values are blanked first because the label is reused: a field preenche skips would otherwise
    // show the previous patient's text.
    for (report::Label* l : std::as_const(valores_))
        l->caption.clear();
    preenche();
    return render();
}

void EtiquetaGrande::Visualiza()
{
    Gera();
    preview();
}
