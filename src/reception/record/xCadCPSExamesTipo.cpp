// The exam request of the record's "Exames" menu: the attendance's procedure items of one
// type in the installation's layout, optionally of one day and one professional, and for
// laboratory exams the hand-over to the laboratory benches.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "printing/requests/xFicha_SOLEXAME.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/BrFormat.h"
#include "printing/requests/xImprimeSolicitacaoExame.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/xDigitaBancada.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// Turns a click on the "Exames" menu into a printed exam request for the attendance the record
// stands on. A caption's first character is the link between menu and filter:
// AAparelhosEspeciais1Click takes it as the item type, and "@" becomes an empty type. The
// company's CNPJ, compared with the installation parameters, picks one of four layouts, and the
// layout decides whether a day and a professional are asked. Changing the first character of a
// caption therefore changes the type that is requested.
const char* const kEntradasTipo[] = {
    "A-Aparelhos Especiais", "C-Procedimentos Especiais", "E-Exame Laboratório",  "M-Mamografia",
    "P - Exames Especiais",  "Q-Tomografia/Resonância",   "R-Raio-X",             "S-Fisioterapia",
    "T-Taxas",               "U-Ultrasom",                "V-Avaliações Assistenciais", "@ -Todos"};

enum class LeiauteExame { Um, Dois, Yolt, Geral };

// The first match wins, so a CNPJ listed for layout Um is not tested against the later parameters,
// and whatever matches nothing gets Geral.
LeiauteExame exLeiaute(int tipoAtendimento)
{
    db::DataSet* e = Dados->Empresas;
    const QString cnpj = e && e->active() && !e->isEmpty() ? e->field(QStringLiteral("CNPJ")).asString().trimmed() : QString();
    // Tested before the parameters are read, because a blank CNPJ would compare equal to a blank
    // parameter.
    if (cnpj.isEmpty())
        return LeiauteExame::Geral;
    // This parameter holds a list: "A; B" gives two entries, each trimmed before the comparison.
    // The other two parameters hold a single CNPJ.
    for (const QString& c : ValorParametro("CnpjInstalacaoSolExame1").trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (c.trimmed() == cnpj)
            return LeiauteExame::Um;
    if (ValorParametro("CnpjInstalacaoSolExame2").trimmed() == cnpj)
        return LeiauteExame::Dois;
    // The same company with another attendance type falls through to Geral.
    if (ValorParametro("CnpjInstalacaoYolt").trimmed() == cnpj && tipoAtendimento == 3)
        return LeiauteExame::Yolt;
    return LeiauteExame::Geral;
}

// "Gostaria de Selecionar um dia específico?": the day typed (the attendance's when the box
// is cancelled), or none on No. A text that is no date stops the entry.
QDate exDiaEspecifico(const QDate& atendimento)
{
    if (!ui::Dialogs::ask(QStringLiteral("Gostaria de Selecionar um dia específico?")))
        return {};
    const QString texto = ui::Dialogs::inputBox(QStringLiteral("Informe a Data Desejada"), QStringLiteral("dd/MM/YYYY"),
                                                atendimento.toString(QStringLiteral("dd/MM/yyyy")));
    const std::optional<QDate> dia = util::parseDate(texto.trimmed());
    // refuse leaves by exception, so the dereference below is reached only with a parsed date.
    if (!dia)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return *dia;
}

// The laboratory benches receive the attendance's laboratory exams of its day.
void exEntregaBancadas(const QString& letra, int codigocps, const QDate& dia)
{
    // The "@" entry arrives here as an empty letter, so a request for all types hands nothing to
    // the benches.
    if (letra != QLatin1String("E") || ValorParametro("AtualizaProcLaboratorio").trimmed() != QLatin1String("S"))
        return;
    recepcao::FaixaBancada faixa;
    faixa.atendimento = codigocps;
    // Both ends carry the same date, which makes the range a single day.
    faixa.datainicio = dia;
    faixa.datafim = dia;
    recepcao::DigitaBancada(*Dados->conexoes().Fatura, faixa, Dados->conexoes().TransFatura);
    // The commit is on the shared main transaction, the same one the hand-over above was given.
    Dados->conexoes().TransFatura->commitWork();
}

// The button and the record's data controls come back on every way out, a failed print too.
class ExameEmCurso {
public:
    // Either pointer may be null, and its half is then skipped here and in the destructor. Neither
    // is owned, so both must outlive the guard.
    ExameEmCurso(QPushButton* botao, db::DataSet* dados) : botao_(botao), dados_(dados)
    {
        if (botao_)
            botao_->setEnabled(false);
        if (dados_)
            dados_->disableControls();
    }
    ~ExameEmCurso()
    {
        if (dados_)
            dados_->enableControls();
        if (botao_)
            botao_->setEnabled(true);
    }
    // A copy would enable the controls twice for one disable.
    ExameEmCurso(const ExameEmCurso&) = delete;
    ExameEmCurso& operator=(const ExameEmCurso&) = delete;

private:
    QPushButton* botao_;
    db::DataSet* dados_;
};

}  // namespace

void TCad_CPS::criaMenusExames()
{
    for (const char* caption : kEntradasTipo) {
        QAction* a = priv->TipoProcedimento->addAction(QString::fromUtf8(caption));
        // The size is read before the append, so the names run from TipoProcedimento1 to
        // TipoProcedimento12 in table order. Inserting a caption in the middle renames those after
        // it.
        a->setObjectName(QStringLiteral("TipoProcedimento%1").arg(priv->EntradasTipoProcedimento.size() + 1));
        priv->EntradasTipoProcedimento << a;
        ui::connect(a, &QAction::triggered, this, [this, a] { AAparelhosEspeciais1Click(a); });
    }
}

std::optional<int> TCad_CPS::ProfissionalDoFiltro(const QString& filtro)
{
    const QString f = filtro.trimmed();
    if (f.isEmpty() || f == QLatin1String("Todos"))
        return std::nullopt;
    // Checked digit by digit because toInt would also accept a sign, as in "-5".
    for (const QChar c : f)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int codigo = f.toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

QString TCad_CPS::PerguntaFiltroProfissional()
{
    const QString todos = QStringLiteral("Todos");
    if (prontuariototal || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return todos;
    const int itens = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :CPS"),
                                 {{QStringLiteral("CPS"), Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value()}},
                                 Dados->conexoes().TransFatura)
                          .toInt();
    // With no item or a single one there is nothing to choose between.
    if (itens <= 1)
        return todos;
    return ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), todos);
}

void TCad_CPS::AAparelhosEspeciais1Click(QAction* entrada)
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (!entrada || !cps1.active() || cps1.isEmpty())
        return;
    // A mnemonic mark in front of the caption would otherwise be taken as the type letter.
    QString letra = entrada->text().remove(QLatin1Char('&')).left(1);
    if (letra == QLatin1String("@"))
        letra.clear();
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const int tipoAtendimento = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    const QDate dataAtendimento = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    ExameEmCurso emCurso(priv->w_FichaExame, &cps1);

    solexame::FiltroItens filtro;
    filtro.tipo = letra;
    // Adds at most one professional and leaves the day alone; the layouts that ask for a day set
    // it before calling this.
    const auto filtraDiaEProfissional = [&] {
        if (const std::optional<int> medico = ProfissionalDoFiltro(PerguntaFiltroProfissional()))
            filtro.medicos.push_back(*medico);
    };
    switch (exLeiaute(tipoAtendimento)) {
    case LeiauteExame::Um:
        // The hook is optional, and without it this layout ends with no print and no hand-over.
        if (!Ganchos_CadCPS().SolicitacaoExames1)
            return;
        Ganchos_CadCPS().SolicitacaoExames1(*this, codigocps, letra, CheckBox1->isChecked());
        exEntregaBancadas(letra, codigocps, dataAtendimento);
        break;
    case LeiauteExame::Dois:
        // The benches receive the exams only when the print reports success.
        if (solexame::ImprimeSolicitacaoExame2(codigocps, filtro, CheckBox1->isChecked()))
            exEntregaBancadas(letra, codigocps, dataAtendimento);
        break;
    case LeiauteExame::Yolt:
        filtro.dia = exDiaEspecifico(dataAtendimento);
        filtraDiaEProfissional();
        // This layout takes its flag from CheckBox11, the others from CheckBox1, and it has no
        // bench hand-over.
        solexame::ImprimeSolicitacaoExameYOLT(codigocps, filtro, priv->CheckBox11->isChecked());
        break;
    case LeiauteExame::Geral: {
        // For the other attendance types the day stays null and the user is not asked.
        if (tipoAtendimento == 3 || tipoAtendimento == 7 || tipoAtendimento == 9)
            filtro.dia = exDiaEspecifico(dataAtendimento);
        filtraDiaEProfissional();
        TFicha_SOLEXAME ficha(*Dados);
        ficha.Selecao(codigocps, letra, filtro.dia, QList<int>(filtro.medicos.begin(), filtro.medicos.end()));
        ficha.OcultaFilmeETipo = letra == QLatin1String("E");
        // Runs ahead of Prepara, so the hand-over does not depend on the sheet having been
        // prepared.
        exEntregaBancadas(letra, codigocps, dataAtendimento);
        if (ficha.Prepara())
            SaidaImpresso()(ficha, CheckBox1->isChecked());
        break;
    }
    }
}
