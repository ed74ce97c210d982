#include "consultation/xHistoricoLinhas.h"

namespace historico {

QString LinhaCabecalho(const QDate& data, const QString& cid, int codigocps, const QString& dicom)
{
    QString l = QStringLiteral("Data:") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" CID: ") + cid +
                QStringLiteral(" Atendimento nº ") + QString::number(codigocps);
    if (!dicom.isEmpty())
        l += QStringLiteral(" DICOM: ") + dicom;
    return l;
}

QString LinhaTracos()
{
    return QString(65, QLatin1Char('-'));
}

QString NomeExame(const QString& procedimento)
{
    if (procedimento.isEmpty())
        return {};
    return (procedimento.left(1) + procedimento.mid(1, 99).toLower()).trimmed();
}

QStringList LinhasExames(const QStringList& procedimentos, const QString& rotulo)
{
    QStringList linhas;
    for (const QString& p : procedimentos)
        linhas << (linhas.isEmpty() ? rotulo : QString(19, QLatin1Char(' '))) + NomeExame(p);
    return linhas;
}

QStringList LinhasBoletim(const Boletim& b, bool comAnestesia)
{
    const QString igual(48, QLatin1Char('='));
    QStringList l;
    l << QStringLiteral("BOLETIM CIRURGICO  Data: ") + b.data.date().toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" CPS: ") + QString::number(b.codigoint)
      << igual << QStringLiteral("Cirurgica/Procedimento: ") + b.nome
      << QStringLiteral("Cirurgião.............: ") + b.nomeMedico
      << QStringLiteral("Relatório Médico......:") + b.resumoMedico << igual;
    if (comAnestesia && b.resumoAnestesia)
        l << QStringLiteral("Relatório Anestésico..:") + *b.resumoAnestesia << igual;
    l << QString();
    return l;
}

}  // namespace historico
