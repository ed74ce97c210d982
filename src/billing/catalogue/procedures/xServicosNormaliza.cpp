// The list page's normalisation pass: codes padded, names folded and cleaned, amounts
// rounded, and each procedure classified by the rules of its fee table's standard.
#include <QDate>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "billing/catalogue/procedures/xNormalizacao.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/Currency.h"

namespace {

// Rewrites the rows of Servicos in place, from the current row to the end, with one edit and one
// post per row. BitBtn1Click first asks for the number of decimals, and for a month when PADRAO of
// the fee table is 8, then hands each row to the inner walk. Order matters inside a row: codes are
// padded and names cleaned before the servicos helpers classify by them, and the closing rules
// read the type just set. A scope guard restores the record buttons and controls however the walk
// ends, and a failure stops the walk with one warning.
double arredondaNormalizacao(double valor, int casas) { return util::Currency::fromDouble(valor).rounded(casas).toDouble(); }

}  // namespace

void TCad_Servicos::criaNormalizacao()
{
    // Panel2 and its layout are used without a test, so the list page must be built before this
    // runs.
    QWidget* busca = Tela5->findChild<QWidget*>(QStringLiteral("Panel2"));
    BitBtn1 = new QPushButton(QStringLiteral("Normalizar"), busca);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Retirar acentuação e duplo espaço"));
    busca->layout()->addWidget(BitBtn1);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TCad_Servicos::BitBtn1Click()
{
    // No result is tested here, so this call can stop the method only by throwing.
    exigeAlteracao();
    if (!Servicos->active())
        return;
    const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Número de Decimais para Arredondamento da Tabela:"),
                                                   QStringLiteral("Quant. de Digitos"), QStringLiteral("2"));
    // The answer is compared as text, so "02" or an empty answer is turned away and toInt below
    // cannot fail.
    if (!QStringList{"0", "1", "2", "3", "4"}.contains(resposta)) {
        ui::Dialogs::warning(QStringLiteral("Números possiveis de 0 até 4"));
        return;
    }
    const int casas = resposta.toInt();
    // Read once before the walk: the whole run follows one standard. The SUS and by-code cases
    // exclude each other.
    const QString padrao = TabelaHon->field(QStringLiteral("PADRAO")).asString();
    const bool sus = padrao == QLatin1String("8");
    const bool porCodigo = QStringList{"T", "9", "5", "6"}.contains(padrao);
    QString competencia;
    if (sus) {
        const QString mes = ui::Dialogs::inputBox(QStringLiteral("Competência:"), QStringLiteral("Formato:mm/aaaa"),
                                                  QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
        // Cut by position and turned round so that the year leads: "03/2024" becomes "202403", the
        // form bound to COMPETENCIA below.
        competencia = mes.mid(3, 4) + mes.left(2);
    }

    // The record buttons stay as they are for the whole walk; restored on every path.
    auto estado = DataSource1->onStateChange;
    DataSource1->onStateChange = nullptr;
    Servicos->disableControls();
    // The guard fires when the method ends, so the controls are still disabled while a failure
    // warning is on screen.
    auto volta = qScopeGuard([this, estado] {
        DataSource1->onStateChange = estado;
        Servicos->enableControls();
        // The detail sets are reopened just when their page is the one in view.
        if (PageControl1->currentIndex() == 0 && PageControl2->currentWidget() == tsOutrasInf) {
            TissTabelas->reopen();
            ServicosParte->reopen();
            reabreProcedimentos();
            ProcedimentoRegistro->reopen();
        }
    });

    // Set up once and executed again for each SUS row with new parameters.
    db::Statement registro(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    registro.setSql(QStringLiteral("select first 1 TIPO from RL_PROCEDIMENTO_REGISTRO\n"
                                   "where PROCEDIMENTO = :PROCEDIMENTO and COMPETENCIA = :COMPETENCIA"));
    auto f = [this](const char* nome) -> db::Field& { return Servicos->field(QString::fromLatin1(nome)); };
    // An empty optional means the rule has no opinion, and the stored value stays.
    auto defineSe = [&](const char* coluna, const std::optional<QString>& valor) {
        if (valor)
            f(coluna).setValue(*valor);
    };
    auto walk = [&] {
        while (!Servicos->eof() && !Servicos->isEmpty()) {
            Servicos->edit();
            // A short group is padded to two digits: "7" becomes "07" and an empty one "00".
            const QString grupo = f("GRUPOSUS").asString().trimmed();
            if (grupo.size() < 2)
                f("GRUPOSUS").setValue(grupo.isEmpty() ? QStringLiteral("00") : grupo.rightJustified(2, QLatin1Char('0')));
            // A short code is padded to eight digits, "1010" to "00001010"; one of eight or more
            // is left as stored.
            const QString codigoAntes = f("A_CODAMB").asString().trimmed();
            if (codigoAntes.size() < 8)
                f("A_CODAMB").setValue(codigoAntes.rightJustified(8, QLatin1Char('0')));
            f("A_NOME").setValue(servicos::NomeNormalizado(f("A_NOME").asString()));
            const QString codigo = f("A_CODAMB").asString();
            // Two digits of group plus eight of code: "04" and "01010015" give "0401010015". The
            // SUS ranges below compare this form.
            const QString completo = f("GRUPOSUS").asString() + codigo;
            // The old summary must be read here, before the name replaces it further down. A blank
            // or placeholder summary together with an empty A_CODINSS makes the full code go into
            // A_CODINSS.
            const QString resumo = f("A_RESUMO").asString().trimmed().toUpper();
            if (QStringList{"A", "X", ".", ""}.contains(resumo) && f("A_CODINSS").asString().isEmpty())
                f("A_CODINSS").setValue(completo);
            const QString nome = f("A_NOME").asString();
            f("A_RESUMO").setValue(nome.left(30).toUpper());
            if (f("APELIDO").asString().trimmed().isEmpty())
                f("APELIDO").setValue(nome.left(40));
            // Null amounts are skipped, so a missing value does not turn into zero.
            for (const char* c : {"CH", "CO"})
                if (!f(c).isNull())
                    f(c).setValue(arredondaNormalizacao(f(c).asFloat(), casas));
            // The film amount keeps four decimals whatever number was answered.
            if (!f("A_FILME").isNull())
                f("A_FILME").setValue(arredondaNormalizacao(f("A_FILME").asFloat(), 4));

            if (porCodigo) {
                servicos::AplicaClasseDoCodigo(servicos::ClassePorCodigo(codigo), *Servicos);
            } else if (sus) {
                defineSe("A_TIPO", servicos::TipoSUS(f("GRUPOSUS").asString(), codigo));
                f("ORDEMSUS").setValue(servicos::OrdemSUS(f("GRUPOSUS").asString(), codigo));
            }
            // Read after the classification, so the degree rules see the new type.
            const QString tipo = f("A_TIPO").asString();
            if (!sus) {
                if (tipo == QLatin1String("V") && codigo != QLatin1String("10104011") &&
                    codigo != QLatin1String("10104020"))
                    f("GRAUPARTICIPACAO").setValue(QStringLiteral("12"));
                else if (tipo == QLatin1String("H") && codigo != QLatin1String("10103023") &&
                         codigo != QLatin1String("10103031"))
                    f("GRAUPARTICIPACAO").setValue(QStringLiteral("00"));
            } else {
                registro.param(QStringLiteral("PROCEDIMENTO")).setValue(completo);
                registro.param(QStringLiteral("COMPETENCIA")).setValue(competencia);
                registro.execute();
                // With no record found, an empty kind goes to BPAPorRegistro.
                const QString tipoRegistro = registro.next() ? registro.value(0).toString() : QString();
                registro.close();
                f("BPA").setValue(servicos::BPAPorRegistro(tipoRegistro));
                // Comparing text works as a numeric range because both bounds and a normal full
                // code have ten digits. These ranges override the type set by TipoSUS.
                if (completo >= QLatin1String("0400000000") && completo <= QLatin1String("0499999999"))
                    f("A_TIPO").setValue(QStringLiteral("C"));
                if (completo >= QLatin1String("0700000000") && completo <= QLatin1String("0799999999"))
                    f("A_TIPO").setValue(QStringLiteral("T"));
                // The professional part moves into SADT before SP is zeroed: SP 10.50 and SADT
                // 4.25 leave SADT 14.75 and SP 0. Swapping the lines would lose the amount.
                if (completo >= QLatin1String("0802010016") && completo <= QLatin1String("0802010300")) {
                    f("CO").setValue(0);
                    f("SADT").setValue(arredondaNormalizacao(f("SP").asFloat() + f("SADT").asFloat(), 2));
                    f("SP").setValue(0);
                    f("A_TIPO").setValue(QStringLiteral("D"));
                }
            }
            // The field is read again instead of using tipo, since the ranges above may have
            // changed it.
            if (f("A_TIPO").asString() == QLatin1String("H") && f("DHE").asString().isEmpty())
                f("DHE").setValue(QStringLiteral("S"));
            Servicos->post();
            Servicos->next();
        }
    };
    // The row being edited is cancelled before the message, so the set is back in browse state
    // when the guard runs.
    auto falhou = [this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        ui::Dialogs::warning(QStringLiteral("Erro na Atualização de Dados"));
    };
    try {
        walk();
    } catch (const std::exception&) {
        falhou();
    } catch (const db::Abort&) {
        falhou();
    }
}
