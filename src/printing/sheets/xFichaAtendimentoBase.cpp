#include "printing/sheets/xFichaAtendimentoBase.h"

#include <QDir>
#include <QFileInfo>

#include "core/xParametros.h"
#include "platform/report/PreviewWindow.h"

bool TFichaAtendimentoBase::Prepara()
{
    if (!Carrega())
        return false;
    render();
    return true;
}

bool TFichaAtendimentoBase::Carrega()
{
    dados_ = LeDadosFicha(codigocps);
    if (!dados_.existe())
        return false;
    Preenche(dados_);
    return true;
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
    QString v = padrao;
    BuscaParametro(QString::fromLatin1(nome), v);
    return v;
}

bool SimFicha(const char* nome)
{
    return ParametroFicha(nome).trimmed() == QLatin1String("S");
}
