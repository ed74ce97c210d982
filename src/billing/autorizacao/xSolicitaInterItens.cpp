// The procedure items of a request: their defaults and the plan's rules that accept a
// code for the request's patient.
#include <QDateTime>

#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {

// Codes the plans take without any check.
bool isento(const QString& codigo)
{
    // Compared as text, so the code must match digit by digit; the caller has already trimmed it.
    static const QStringList codigos = {QStringLiteral("17120000"), QStringLiteral("17120012"),
                                        QStringLiteral("17120020"), QStringLiteral("17120039")};
    return codigos.contains(codigo);
}

// Null counts as zero, so a service with neither CH nor CO filled in is not taken for a fee.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

// Starting values of a new item. CODIGOCPS2 ties it to the request through NUMERO, and the
// quantity of 1 is what LancaItemKit leaves in place when a kit line brings none.
void TSolicitaInter::Solicitacao2AfterInsert()
{
    db::DataSet& i = *Solicitacao2;
    i.field(QStringLiteral("CODIGOCPS2")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
    i.field(QStringLiteral("QUANTIDADE")).setValue(1);
    i.field(QStringLiteral("USER1")).setValue(d.UsuarioLogado());
    i.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    i.field(QStringLiteral("STATUS")).setValue(0);
    i.field(QStringLiteral("DESATIVAR")).setValue(0);
}

// Finds the code in the plan's tables, checks that it is active and fits the patient's sex and
// age, then fills in the item and shows the plan's note for the code. A refusal leaves by
// exception: the lines after each refuse count on it not returning.
void TSolicitaInter::Solicitacao2CODIGOAMBValidate()
{
    db::DataSet& item = *Solicitacao2;
    const QString codigo = item.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    // Stops without a message of its own; LancaItemKit catches this and reports the code.
    if (codigo.isEmpty())
        throw db::Abort();
    // Leaves before any lookup, so for these codes CODIGOSERV and PROCEDIMENTO are not filled in
    // here.
    if (isento(codigo))
        return;
    // A companion value an account item noted is not this item's.
    LancamentosPendentes.ValorContaTipo7 = 0;

    const QVariant plano = Solicitacao->field(QStringLiteral("CONVENIO")).value();
    const QVariantMap convenio = agenda::Linha(
        d, QStringLiteral("SELECT TABHON, TABTAXA, TABCBHPM FROM CONVENIO WHERE CONVENIO = :C"),
        {{QStringLiteral("C"), plano}});
    const int tabCbhpm = convenio.value(QStringLiteral("TABCBHPM")).toInt();
    // A TABCBHPM other than 0 takes the place of TABHON: 5 and 3 give table 5, 0 and 3 give table
    // 3.
    const int tabHon = tabCbhpm != 0 ? tabCbhpm : convenio.value(QStringLiteral("TABHON")).toInt();
    const QString colunas = QStringLiteral(
        "SELECT CODIGOSERV, A_TIPO, TABELA, A_CODAMB, A_NOME, A_SEXO, A_MINIMO, A_MAXIMO, CH, CO, ATIVO "
        "FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :A");
    // The active filter drops only N. COALESCE is needed because in SQL a null ATIVO compared with
    // 'N' is not true, and the row would be lost.
    const auto procura = [&](int tabela, bool soAtivos) {
        return agenda::Linha(d, colunas + (soAtivos ? QStringLiteral(" AND COALESCE(ATIVO, '') <> 'N'") : QString()),
                             {{QStringLiteral("T"), tabela}, {QStringLiteral("A"), codigo}});
    };

    QVariantMap linha = procura(tabHon, true);
    // A row found in the fee table counts as a fee if CH or CO is not zero, or if it is one of the
    // two codes named here. Otherwise the search starts over below.
    const bool honorario = !linha.isEmpty() && (numero(linha.value(QStringLiteral("CH"))) != 0 ||
                                               numero(linha.value(QStringLiteral("CO"))) != 0 ||
                                               codigo == QLatin1String("00010103") ||
                                               codigo == QLatin1String("00010039"));
    if (!honorario) {
        // The plan's TABTAXA comes first, then the fee table again without the filter, so that an
        // inactive service is found and can be named in the refusal.
        linha = procura(convenio.value(QStringLiteral("TABTAXA")).toInt(), false);
        if (linha.isEmpty())
            linha = procura(tabHon, false);
        if (linha.isEmpty())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        // Stricter than the filter above: only S passes. A service with a blank ATIVO is accepted
        // as a fee when its CH is 10, but refused here when CH and CO are both zero.
        if (linha.value(QStringLiteral("ATIVO")).toString().trimmed() != QLatin1String("S"))
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Procedimento/Taxa: ") +
                                                 linha.value(QStringLiteral("A_NOME")).toString() +
                                                 QStringLiteral("\rnão esta Ativado para cobrança!\r"
                                                                "Duvidas entre em contato com o faturamento."));
    }

    const QVariantMap paciente = agenda::Linha(
        d, QStringLiteral("SELECT NASC, SEXO FROM PACIENTE WHERE CODIGOPAC = :P"),
        {{QStringLiteral("P"), Solicitacao->field(QStringLiteral("CODIGOPAC")).value()}});
    const QString sexo = paciente.value(QStringLiteral("SEXO")).toString().trimmed();
    const QString sexoProcedimento = linha.value(QStringLiteral("A_SEXO")).toString().trimmed();
    const QString incompativel = QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r");
    // A patient with no sex recorded fails both this test and the next. Any other A_SEXO, blank
    // included, sets no limit.
    if (sexoProcedimento == QLatin1String("F") && sexo != QLatin1String("F"))
        ui::Dialogs::refuse(ui::Error, incompativel + QStringLiteral("Procedimento indicado apenas p/ o Sexo Feminino"));
    if (sexoProcedimento == QLatin1String("M") && sexo != QLatin1String("M"))
        ui::Dialogs::refuse(ui::Error, incompativel + QStringLiteral("Procedimento indicado apenas p/ o Sexo Masculino"));

    // The age is taken at the request's A_DATA, not today, so an old request is judged by the age
    // at that time.
    const int idade = IdadeAnos(Solicitacao->field(QStringLiteral("A_DATA")).asDate(),
                                paciente.value(QStringLiteral("NASC")).toDate());
    // As the inpatient item rules read them: no minimum is 0, no maximum is no limit.
    const QVariant minimo = linha.value(QStringLiteral("A_MINIMO"));
    const QVariant maximo = linha.value(QStringLiteral("A_MAXIMO"));
    // Both ends are included: with 18 and 60, a patient of 60 passes and one of 61 is refused. A
    // null maximum has to be tested by itself, as toInt would turn it into 0 and refuse almost
    // everyone.
    const bool naFaixa = idade >= minimo.toInt() && (maximo.isNull() || idade <= maximo.toInt());
    if (!naFaixa)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                                      "Procedimento indicado apenas p/ idade >= %1 e <= %2\r"
                                                      "A Idade do Paciente na data do Atendimento é de %3")
                                           .arg(minimo.toString(), maximo.toString())
                                           .arg(idade));

    // Written only after the refusals, so a refused code does not change the service or the name.
    item.field(QStringLiteral("CODIGOSERV")).setValue(linha.value(QStringLiteral("CODIGOSERV")));
    item.field(QStringLiteral("PROCEDIMENTO")).setValue(linha.value(QStringLiteral("A_NOME")).toString().trimmed());
    db::Statement regras(*Solicitacao->database(), Solicitacao->transaction());
    // INDICE settles which range wins when several contain the code.
    regras.setSql(QStringLiteral("SELECT CODIGOAMB1, CODIGOAMB2, OBSERVACAO FROM SERVCONVENIO WHERE CONVENIO = :C "
                                 "ORDER BY INDICE"));
    regras.param(QStringLiteral("C")).setValue(plano);
    regras.execute();
    const qlonglong n = codigo.toLongLong();
    while (regras.next()) {
        const QString observacao = regras.value(2).toString().trimmed();
        // Bounds and code are compared as numbers, so leading zeros don't matter: "00000150" lies
        // within 100 to 200. The first range that fits ends the search even if its note is blank,
        // and the note only informs; it does not refuse the item.
        if (regras.value(0).toString().trimmed().toLongLong() <= n && n <= regras.value(1).toString().trimmed().toLongLong()) {
            if (!observacao.isEmpty())
                ui::Dialogs::warning(QStringLiteral("Mensagem Importante\r") + observacao);
            regras.close();
            break;
        }
    }
}
