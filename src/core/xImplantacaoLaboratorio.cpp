// An exam's laboratory code from the set-up file (xImplantacaoLaboratorio.h): the exam
// must be a procedure of that table of kind "E"; one that has its code already keeps it.
#include "core/xImplantacaoLaboratorio.h"

#include <QRegularExpression>

#include "core/xImplantacaoLinha.h"

std::vector<ResultadoImplantacao> ImplantaLaboratorio(db::Database& principal, const LinhaImplantacao& linha)
{
    using implantacao::recusa;
    const QString codigo = linha.campos.value(0).trimmed().toUpper().remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    const QString textoTabela = linha.campos.value(1).trimmed();
    const QString lab = linha.campos.value(2).trimmed().toUpper();
    const QString oque = QStringLiteral("código do laboratório do exame %1").arg(codigo);
    if (linha.campos.size() > 3)
        return {recusa(oque, QStringLiteral("campos demais (3: código | tabela | código do laboratório)"))};
    bool ok = false;
    const int tabela = textoTabela.toInt(&ok);
    if (!ok || tabela <= 0 || tabela > 32767)
        return {recusa(oque, QStringLiteral("a tabela é um número de 1 a 32767: \"%1\"").arg(textoTabela))};
    static const QRegularExpression formato(QStringLiteral("^[0-9A-Z]{1,10}$"));
    if (!formato.match(lab).hasMatch())
        return {recusa(oque, QStringLiteral("o código do laboratório tem de 1 a 10 letras ou algarismos: \"%1\"").arg(lab))};
    const QString doExame = QStringLiteral("FROM SERVICOS WHERE TABELA = :TABELA AND A_CODAMB = :A_CODAMB");
    // The update finds only an exam without a code: one given meanwhile is kept too.
    return {implantacao::incluiSeFalta(
        principal, QStringLiteral("%1 da tabela %2").arg(oque).arg(tabela),
        QStringLiteral("SELECT FIRST 1 1 ") + doExame + QStringLiteral(" AND COALESCE(LAB, '') <> ''"),
        {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("A_CODAMB"), codigo}},
        QStringLiteral("UPDATE SERVICOS SET LAB = :LAB WHERE TABELA = :TABELA AND A_CODAMB = :A_CODAMB "
                       "AND COALESCE(LAB, '') = ''"),
        {{QStringLiteral("LAB"), lab}},
        {{QStringLiteral("SELECT FIRST 1 1 ") + doExame,
          QStringLiteral("o exame não está em [procedimentos] na tabela %1").arg(tabela)},
         {QStringLiteral("SELECT FIRST 1 1 ") + doExame + QStringLiteral(" AND A_TIPO = 'E'"),
          QStringLiteral("o procedimento não é um exame (tipo E)")}})};
}
