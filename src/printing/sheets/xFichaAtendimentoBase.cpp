/*
 * Drives a form from reading to output: Visualiza and Imprime go through Prepara, and nothing is
 * previewed or printed when it answers false. An attendance sheet's Prepara reads the record by
 * codigocps, lets Preenche fill the controls and then renders. The caller sets codigocps first,
 * and dados_ keeps the latest read, even one that found no attendance.
 */
#include "printing/sheets/xFichaAtendimentoBase.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "core/xParametros.h"
#include "platform/db/EngineError.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

bool TFichaAtendimentoBase::Prepara()
{
    return RenderizaSe(Carrega());
}

bool TFichaAtendimentoBase::Carrega()
{
    dados_ = LeDadosFicha(codigocps);
    if (!dados_.existe())
        return false;
    Preenche(dados_);
    return true;
}

qreal TFichaImpressa::PaginaA4Ficha()
{
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    // Dividing by px(1) turns report units back into the design pixels that the layouts count in.
    return page.contentWidth() / report::px(1);
}

bool TFichaImpressa::RenderizaSe(bool carregou)
{
    if (!carregou)
        return false;
    render();
    return true;
}

bool TFichaImpressa::RenderizaSePreencher(const std::function<bool()>& preenche)
{
    bool existe = false;
    try {
        existe = preenche();
    } catch (const db::Abort&) {
        return false;
    } catch (const std::exception& e) {
        ui::Dialogs::error(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return RenderizaSe(existe);
}

void TFichaImpressa::Visualiza()
{
    if (Prepara())
        report::previewDocument(document(), previewMinimizeButton);
}

void TFichaImpressa::Imprime()
{
    if (Prepara())
        print();
}

bool TFichaAtendimentoBase::ExportaPdf(const QString& caminho)
{
    dados_ = LeDadosFicha(codigocps);
    if (!dados_.existe())
        return false;
    Preenche(dados_);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    exportPdf(caminho);
    return true;
}

QString ParametroFicha(const char* nome, const QString& padrao)
{
    // The default goes in as the starting value, so it stands unless BuscaParametro replaces it.
    QString v = padrao;
    BuscaParametro(QString::fromLatin1(nome), v);
    return v;
}

bool SimFicha(const char* nome)
{
    // " S " counts as yes; "s" and an empty value do not.
    return ParametroFicha(nome).trimmed() == QLatin1String("S");
}
