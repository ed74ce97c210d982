// The requester fields of the header: the hospital's own CNPJ on a key, and who the outside
// requester of a council number is, as the number's hint.
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {

// The council of a requester kind, as the outside requesters' table names it.
QString ConselhoDoSolicitante(const QString& soltipo)
{
    static const struct {
        const char* tipo;
        const char* conselho;
    } tabela[] = {{"01", "CRM"}, {"02", "CRO"}, {"03", "CRF"},  {"04", "CRP"}, {"05", "CRF"},  {"07", "CFF"},
                  {"08", "CFF"}, {"10", "CFF"}, {"11", "CRB"},  {"12", "CFF"}, {"13", "CRM"},  {"16", "CRM"},
                  {"17", "CRO"}, {"21", "CFF"}, {"25", "CRM"},  {"35", "CRP"}, {"36", "CRN"},  {"37", "CRBM"}};
    for (const auto& t : tabela)
        if (soltipo == QLatin1String(t.tipo))
            return QLatin1String(t.conselho);
    return QStringLiteral("X");
}

// A CPF's digits shown as 999.999.999-99: each digit in its place, the separators between
// the digits there are.
QString ComMascaraCPF(const QString& cpf)
{
    QString saida;
    for (int i = 0; i < cpf.size(); ++i) {
        if (i == 3 || i == 6)
            saida += u'.';
        else if (i == 9)
            saida += u'-';
        saida += cpf.at(i);
    }
    return saida;
}

}  // namespace

bool TCad_CPS::w_SolCNPJKeyPress(int tecla)
{
    db::DataSet& cps = *Dados->CPS1;
    if (tecla == Qt::Key_Space) {
        if (cps.state() != db::State::Browse)
            cps.field(QStringLiteral("SOLCNPJ")).setValue(Dados->Empresas->field(QStringLiteral("CNPJ")).value());
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    return false;
}

void TCad_CPS::w_RCMMouseDown()
{
    priv->w_RCM->setToolTip(QString());
    const QString numero = priv->w_RCM->text().trimmed();
    const QString uf = priv->w_UfCremebSol->text().trimmed();
    if (numero.isEmpty() || uf.isEmpty())
        return;
    bool inteiro = false;
    const qlonglong cremeb = numero.toLongLong(&inteiro);
    if (!inteiro)
        return;   // no outside requester has such a number
    const QString conselho =
        ConselhoDoSolicitante(Dados->CPS1->field(QStringLiteral("SOLTIPO")).asString().trimmed());
    try {
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME, CPF FROM MEDICOSOLICITANTE "
                                "WHERE TIPOCONSELHO = :TIPOCONSELHO AND UF = :UF AND CREMEB = :CREMEB"));
        q.param(QStringLiteral("TIPOCONSELHO")).setAsString(conselho);
        q.param(QStringLiteral("UF")).setAsString(uf);
        q.param(QStringLiteral("CREMEB")).setAsLargeInt(cremeb);
        q.execute();
        if (!q.next())
            return;
        const QString nome = q.value(0).toString();
        const QString cpf = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
        q.close();
        priv->w_RCM->setToolTip(cpf.isEmpty() ? QStringLiteral("Nome:") + nome
                                        : QStringLiteral("Nome:") + nome + QStringLiteral("\nCPF:") +
                                              ComMascaraCPF(cpf));
    } catch (const std::exception&) {
        // The hint is a convenience: a failed look-up leaves it empty.
    }
}
