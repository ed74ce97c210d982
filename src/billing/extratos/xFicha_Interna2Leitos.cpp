// The bed history of the stay and the diagnosis block of the inpatient statement, printed
// once, before the first period.
#include <QDateTime>

#include "billing/extratos/xFicha_Interna2.h"
#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "billing/extratos/xBlocoTexto.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

// The heading goes in first, so a stay without bed movements still returns one line.
QStringList TFicha_Interna2::linhasLeitos() const
{
    QStringList linhas{QStringLiteral("Histórico de Leitos")};
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The left joins keep a movement whose ward or bed is no longer registered, with a blank name.
    // INTER4NO settles the order of movements with the same date and hour.
    q.setSql(QStringLiteral("SELECT A.A_NOME, L.A_NOME, I.DATA, I.HORA FROM INTER4 I "
                            "LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA) LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) "
                            "WHERE I.CODIGOINT = :CODIGOCPS ORDER BY I.DATA, I.HORA, I.INTER4NO"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(pedido_.codigocps);
    q.execute();
    while (q.next())
        linhas << q.value(0).toString().trimmed() + QStringLiteral("  ") + q.value(1).toString().trimmed() +
                      QStringLiteral("  ") + q.value(2).toDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral("  ") + q.value(3).toDateTime().toString(QStringLiteral("hh:mm"));
    return linhas;
}

void TFicha_Interna2::montaLeitos(qreal largura)
{
    QRBand1 = addBand(report::BandType::ColumnHeader, 6);
    QRBand1->name = QStringLiteral("QRBand1");
    auto* leitos = extrato::BlocoTexto(*QRBand1, largura);
    // The history is queried when the band prints, with the attendance number of the request, so
    // Prepara has to run before the output.
    QRBand1->beforePrint = [this, leitos](report::Band&, bool&) { leitos->lines = linhasLeitos(); };
    // Column headers come back on later pages; disabling the band after its first real print keeps
    // the history from repeating.
    QRBand1->afterPrint = [](report::Band& banda, bool impresso) {
        if (impresso)
            banda.enabled = false;
    };

    ChildBand2 = QRBand1->addChild(6);
    ChildBand2->name = QStringLiteral("ChildBand2");
    auto* relatorio = extrato::BlocoTexto(*ChildBand2, largura);
    ChildBand2->beforePrint = [relatorio](report::Band&, bool& imprime) {
        QString ligado;
        BuscaParametro(QStringLiteral("ContaPadraoRelatorio"), ligado);
        // Any value but "S", including an absent parameter, suppresses the band, and the diagnosis
        // is then not read at all.
        imprime = ligado == QLatin1String("S");
        if (imprime)
            relatorio->lines = QStringList{QStringLiteral("Relatório"),
                                           impresso_internacao::textoPuro(*Dados->CPS1, "DIAGNOSTICO")};
    };
}
