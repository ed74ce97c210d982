// The negotiated material and medicine prices of a plan: their own situation lock, the
// special right, the item and unit look-ups, the TISS code and the unit price.
#include "billing/convenios/xDadosConvenios.h"

#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Tells the two checks below which action is under way, since the situation accepted and the
// message shown depend on it.
enum class Operacao { Incluir, Alterar, Excluir };

// The plan's situation: inserting and deleting need a normal plan, editing only one
// that is not cancelled.
void exigeSituacao(const QString& liberado, Operacao op)
{
    // "N" lets all three actions through and "C" stops all three. Any other value, an empty one
    // included, stops inserting and deleting but still allows editing.
    if (op == Operacao::Incluir && liberado != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information,
                            QStringLiteral("Você não pode para alterar, incluir ou excluir itens nesta Convênio\r"
                                           "O Campo situação do Convênio que esta na aba de ATENDIMENTO está definindo\r"
                                           "o status do convênio com BLOQUEADO ou CANCELADO"));
    if (op == Operacao::Alterar && liberado == QLatin1String("C"))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Situação do Convênio não Permite modificações\r"
                                                            "Convenio esta com situação de Cancelado"));
    if (op == Operacao::Excluir && liberado != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Situação do Convênio não Permite modificações"));
}

// Returns quietly when the user holds the special right; otherwise it refuses. Deleting gets the
// short message, the other actions also learn which right to ask for. The second refusal is not
// reached after a delete, because refuse does not come back.
void exigeDireito(Operacao op)
{
    if (VerificaAcesso(TDadosConvenios::DireitoMatMed(), 0, 0, 0, QStringLiteral("P")))
        return;
    const QString recusa = QStringLiteral("Você não tem permissão para alterar, incluir ou excluir itens nesta tabela");
    if (op == Operacao::Excluir)
        ui::Dialogs::refuse(ui::Information, recusa);
    ui::Dialogs::refuse(ui::Information, recusa + QStringLiteral("\rse realmente precisar de permissão, peça ao seu "
                                                                 "administrador acesso a\rAcessos Especiais: \"") +
                                             TDadosConvenios::DireitoMatMed() + QStringLiteral("\""));
}

// A TISS code as its number with leading zeros: 8 digits up to 8 characters, else 10.
QString completaCodTiss(const QString& codigo)
{
    // "1234567" becomes "01234567" and "123456789" becomes "0123456789". Longer codes stay whole,
    // since rightJustified does not cut by default. An empty code would turn into eight zeros, so
    // the caller has to test for that first.
    const QString t = codigo.trimmed();
    return t.rightJustified(t.size() < 9 ? 8 : 10, u'0');
}

}  // namespace WS_UNIDADE
}  // namespace

// Assigns the before events directly, so it must be the only place that sets them for these
// datasets. With principal false, just the insert check is wired and editing and deleting get no
// check from here.
void TDadosConvenios::ligaRegrasPrecoM(db::DataSet& ds, bool principal)
{
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    // Read at each event, so the checks follow the plan that is open then.
    const auto liberado = [this] { return Convenio->field("LIBERADO").asString(); };

    ds.beforeInsert = [=](db::DataSet&) {
        // The situation comes before the right, so on a plan that is not normal the user sees that
        // reason first.
        WS_UNIDADE::exigeSituacao(liberado(), WS_UNIDADE::Operacao::Incluir);
        WS_UNIDADE::exigeDireito(WS_UNIDADE::Operacao::Incluir);
    };
    if (principal) {
        ds.beforeEdit = [=](db::DataSet&) {
            WS_UNIDADE::exigeSituacao(liberado(), WS_UNIDADE::Operacao::Alterar);
            WS_UNIDADE::exigeDireito(WS_UNIDADE::Operacao::Alterar);
        };
        ds.beforeDelete = [=](db::DataSet&) {
            WS_UNIDADE::exigeSituacao(liberado(), WS_UNIDADE::Operacao::Excluir);
            WS_UNIDADE::exigeDireito(WS_UNIDADE::Operacao::Excluir);
        };
    }

    // Looks the item up in MATMED and copies its name into the price row; with the parameter below
    // switched on, it also derives the TISS code and the plan's own code from the item's group.
    ds.field("CODIGOMM").onValidate = [this, &banco, tr](db::Field& f) {
        db::Statement st(banco, tr);
        st.setSql(QStringLiteral("SELECT A_NOME, SIMPRO, TISSBRAS, A_CODAMB FROM MATMED WHERE CODIGOMM = :CODIGOMM"));
        st.param(QStringLiteral("CODIGOMM")).setValue(f.value());
        st.execute();
        if (!st.next())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Item de Mat/Med. não Cadastrado!"));
        const QString nome = st.value(0).toString();
        const QString simpro = st.value(1).toString();
        const QString tissbras = st.value(2).toString();
        const QString grupo = st.value(3).toString();
        st.close();
        db::DataSet& d = f.dataSet();
        QString parametro;
        BuscaParametro(QStringLiteral("CodtissMatmedEsp"), parametro);
        // Only "S", in either case and with blanks around it ignored, turns the derivation on.
        // Otherwise CODTISS and CODIGOCONV keep what they had, as they also do for a group not
        // named below.
        if (parametro.trimmed().toUpper() == QLatin1String("S")) {
            const QString codmat = Convenio->field("CODMAT").asString().trimmed();
            const QString codesp = Convenio->field("CODESP").asString().trimmed();
            const QString codmed = Convenio->field("CODMED").asString().trimmed();
            const bool material = grupo == QLatin1String("72140046");
            if (material || grupo == QLatin1String("72140000") || grupo == QLatin1String("72140008")) {
                d.field("CODTISS").setValue(simpro);
                if (material && !codmat.isEmpty())
                    d.field("CODIGOCONV").setValue(codmat);
                else if (codmat.isEmpty() && !material)
                    d.field("CODIGOCONV").setValue(codesp);
                else
                    d.field("CODIGOCONV").setValue(grupo);
            } else if (grupo == QLatin1String("72140011")) {
                // This group takes its TISS code from TISSBRAS instead of SIMPRO. CODIGOCONV is
                // the plan's CODMED or, when that is blank, the group code itself.
                d.field("CODTISS").setValue(tissbras);
                d.field("CODIGOCONV").setValue(codmed.isEmpty() ? grupo : codmed);
            }
        }
        // Set whatever the parameter says, and only once the item has been found.
        d.field("A_NOME").setValue(nome);
    };

    // A blank unit is accepted without a look-up; any other must exist in TISS60.
    ds.field("UNIDADE_MEDIDA").onValidate = [&banco, tr](db::Field& f) {
        if (f.asString().trimmed().isEmpty())
            return;
        // COALESCE turns a missing description into empty text, so that null is left to mean that
        // no such unit exists.
        const QVariant descricao = db::scalar(
            banco, QStringLiteral("SELECT FIRST 1 COALESCE(DESC_MEDIDA, '') FROM TISS60 WHERE ID_TISS60 = :ID"),
            {{"ID", f.value()}}, tr);
        if (descricao.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Unidade de Medida não Encontrada"));
        f.dataSet().field("DESC_MEDIDA").setValue(descricao);
    };

    ds.beforePost = [](db::DataSet& d) {
        // Only a null divisor becomes 1; a typed 0 is kept and leaves the unit price empty.
        if (d.field("FATOR").isNull())
            d.field("FATOR").setValue(1);
        const QString tiss = d.field("CODTISS").asString().trimmed();
        // A missing TISS code only warns, and the row is still stored. A code that is present is
        // padded before it is saved.
        if (tiss.isEmpty())
            ui::Dialogs::warning(QStringLiteral("MatMed sem código TISS!"));
        else
            d.field("CODTISS").setValue(WS_UNIDADE::completaCodTiss(tiss));
    };

    // No unit price for a divisor of 0 (nor for none).
    ds.onCalcFields = [](db::DataSet& d) {
        // With VALOR 30 and FATOR 12, UNITARIO is 2.5. The test for 0 comes before the division.
        const double fator = d.field("FATOR").asFloat();
        if (d.field("FATOR").isNull() || fator == 0)
            d.field("UNITARIO").clear();
        else
            d.field("UNITARIO").setValue(d.field("VALOR").asFloat() / fator);
    };
}
