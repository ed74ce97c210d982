/*
 * Assembles a surgery schedule report from a query text and sends it to the printer or a preview.
 * The constructor writes a SELECT whose condition is false, binds the report to the data set and
 * keeps the two date labels of the heading. Prepara then puts the real condition in place, opens
 * the query and fills those labels. Mostra outputs the rows and closes the query, so Prepara has
 * to run first.
 */
#include "inpatient/surgery/xMapaMarcacao.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"

TMapaMarcacao::TMapaMarcacao(const QString& titulo, const QString& colunas, const QStringList& juncoes,
                             const QString& ordem, int linhaCondicao)
    : linhaCondicao_(linhaCondicao)
{
    MarcaCirurgia = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                  Dados ? Dados->conexoes().TransFatura : nullptr);
    QStringList consulta = {
        QStringLiteral("SELECT MarcaCirurgia.PACIENTE, MarcaCirurgia.DATA, MarcaCirurgia.OBSERVACAO, MarcaCirurgia.TELEFONE, "
                       "MarcaCirurgia.HORA, MarcaCirurgia.CONVENIO, MarcaCirurgia.A_MEDICOS, MarcaCirurgia.TIPO, "
                       "MarcaCirurgia.SALA, MarcaCirurgia.ANESTESIA, MarcaCirurgia.CODIGOPAC, MarcaCirurgia.CADASTRADOEM, "
                       "MarcaCirurgia.FEITO, Convenio.CONVENIO AS CONVENIO1, Convenio.A_NOME, Servicos.CODIGOSERV, ") +
            colunas,
        QStringLiteral("FROM MARCACIRURGIA MarcaCirurgia"),
        QStringLiteral("LEFT JOIN CONVENIO Convenio ON  (MarcaCirurgia.CONVENIO = Convenio.CONVENIO)"),
        QStringLiteral("LEFT OUTER JOIN SERVICOS Servicos ON (MarcaCirurgia.CODIGOPROC = Servicos.CODIGOSERV)"),
        QStringLiteral("LEFT JOIN SALA Sala ON  (CAST(Sala.SALA AS VARCHAR(6)) = TRIM(MarcaCirurgia.SALA))"),
    };
    // Five lines and then `juncoes` come before the WHERE, so with two joins it is the eighth
    // line. `linhaCondicao` has to point at it: a line added above moves the condition.
    consulta << juncoes << QStringLiteral("WHERE 1 = 0") << ordem << QStringLiteral("ASC");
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
    // A report that was only prepared keeps its query open; closing it is left to the caller.
    if (!somentePreparar)
        MarcaCirurgia->close();
}
