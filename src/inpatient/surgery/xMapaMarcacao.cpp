#include "inpatient/surgery/xMapaMarcacao.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"

TMapaMarcacao::TMapaMarcacao(const QString& titulo, const QStringList& consulta, int linhaCondicao)
    : linhaCondicao_(linhaCondicao)
{
    MarcaCirurgia = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                  Dados ? Dados->conexoes().TransFatura : nullptr);
    MarcaCirurgia->sql().setLines(consulta);
    Relatorio.title = titulo;
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    Relatorio.setDataSet(MarcaCirurgia.get());
    const RotulosPeriodo periodo = CabecalhoMarcacao(Relatorio, titulo);
    w_DataInicial = periodo.inicial;
    w_DataFinal = periodo.final;
}

TMapaMarcacao::~TMapaMarcacao() = default;

void TMapaMarcacao::Prepara(const CondicaoMarcacao& condicao, const QDate& inicial, const QDate& final)
{
    AbreConsultaMarcacao(*MarcaCirurgia, linhaCondicao_, condicao);
    w_DataInicial->caption = inicial.toString(QStringLiteral("dd/MM/yyyy"));
    w_DataFinal->caption = final.toString(QStringLiteral("dd/MM/yyyy"));
}

void TMapaMarcacao::Mostra(bool direto, bool somentePreparar)
{
    if (somentePreparar)
        Relatorio.prepare();
    else if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
    if (!somentePreparar)
        MarcaCirurgia->close();
}
