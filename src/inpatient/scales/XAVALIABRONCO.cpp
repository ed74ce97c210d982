/*
 * Builds a checklist of twelve boxes tied to the columns OPCAO01 to OPCAO12 of one record and adds
 * up the last eleven into RESULTADO. "Sem Risco" and the factors exclude each other through the
 * record: a new record gets its age factor first, and each later change of row, of the age or of
 * "Sem Risco" leads to HabilitaCaixas, which works out from the fields which boxes are open. The
 * sum is what RiscoChecklist turns into the risk shown in the list.
 */
#include "inpatient/scales/XAVALIABRONCO.h"

#include <QDate>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The position ties a text to its column: entry 0 is OPCAO02 and entry 10 is OPCAO12. Moving or
// inserting a text would change the meaning of answers already stored.
const char* const fatores[] = {
    "Idade > 65 anos",
    "Alteração Neurologica pós-operatória imediato",
    "Uso de drogas sedativas ou anestesicos topícos em cavidade oral",
    "Reflexo de tosse diminuido ou ausente",
    "Desnutrição ou desidratação",
    "História prévia de disfagia ou eventos anteriores de broncoaspiração",
    "Doenças e cirurgias de cabeça e pescoço",
    "Dispositivos: TOT > 24 horas. TQT, Via alternativa de alimentação",
    "Doenças respiratórias gastricas ou esofagicas",
    "Doenças neurologicas (sequelas AVC, crise convulsiva)",
    "POI - Pós-operatório imediato",
};

// The number is padded to two digits: 2 gives OPCAO02, 12 gives OPCAO12.
QString colunaBronco(int n)
{
    return QStringLiteral("OPCAO%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool marcadoBronco(const db::Field& campo)
{
    return !campo.isNull() && campo.asInteger() == 1;
}

}  // namespace WS_UNIDADE
}  // namespace

TAVALIABRONCO::TAVALIABRONCO(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(22, QStringLiteral("Avaliação de risco para broncoaspiração"),
              QStringLiteral("Avaliação de risco para broncoaspiração"), parent, banco, transacao)
{
    namespace d = WS_UNIDADE;
    auto* caixas = new QVBoxLayout;
    SemRisco = CriaCaixaEscala(QStringLiteral("Sem Risco"), d::colunaBronco(1), *ProtocolosMedicos, *XProtocolosMedicos,
                               TabSheet1);
    caixas->addWidget(SemRisco);
    for (int i = 0; i < 11; ++i) {
        ui::DBCheckBox* caixa = CriaCaixaEscala(QString::fromUtf8(d::fatores[i]), d::colunaBronco(i + 2),
                                                *ProtocolosMedicos, *XProtocolosMedicos, TabSheet1);
        caixas->addWidget(caixa);
        Fatores << caixa;
    }
    // The age comes from the patient's birth date, never from a click.
    Fatores.first()->setEnabled(false);
    layoutCadastro()->insertLayout(1, caixas);
    // The clicked signal comes from the user only, not when the box is set by code, so showing
    // another record does not clear its factors.
    ui::connect(SemRisco, &QCheckBox::clicked, this, [this] { SemRiscoClick(); });
    DefinePontuacao(Pontuacao::Soma, -1);

    DefineClasse(QStringLiteral("risco"), 20, QStringLiteral("Risco"),
                 [](db::DataSet& ds) { return RiscoChecklist(ds.field(QStringLiteral("RESULTADO")).value()); });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("risco")});
    AposInclusao([this](db::DataSet& ds) { Idade(ds); });
    // The boxes follow the row shown: its age factor shuts "Sem Risco", its "Sem Risco"
    // shuts the factors, whichever scoring was shown before.
    XProtocolosMedicos->onDataChange = [this](db::DataSource&, db::Field* campo) {
        // Only these two columns decide which boxes are open, so a change in another factor needs
        // no refresh. A call without a field refreshes as well.
        if (!campo || campo->fieldName() == QLatin1String("OPCAO01") || campo->fieldName() == QLatin1String("OPCAO02"))
            HabilitaCaixas();
    };
    cadastroVisivel = true;
    cancelaMostraLista = false;
    paginaSegueEstado = false;
}

void TAVALIABRONCO::Idade(db::DataSet& ds)
{
    if (!ds.database())
        return;
    // An unknown birth date counts as age 0 and leaves the factor unmarked. Age is taken on the
    // current day: 65 marks it, 64 does not.
    const QDate nascimento = NascimentoPaciente(ds, CodigoPAC);
    const int idade = nascimento.isValid() ? IdadeAnos(QDate::currentDate(), nascimento) : 0;
    if (idade >= 65)
        ds.field(QStringLiteral("OPCAO02")).setValue(1);
    // Needed even when the age marks nothing, so that the boxes do not keep the state of the
    // record shown before.
    HabilitaCaixas();
}

// With the dataset closed both conditions are false and the boxes open, except the age.
void TAVALIABRONCO::HabilitaCaixas()
{
    namespace d = WS_UNIDADE;
    const bool ativo = ProtocolosMedicos->active();
    const bool idoso = ativo && d::marcadoBronco(ProtocolosMedicos->field(d::colunaBronco(2)));
    const bool semRisco = ativo && d::marcadoBronco(ProtocolosMedicos->field(d::colunaBronco(1)));
    SemRisco->setEnabled(!idoso);
    // Starts at 1 because box 0 is the age, which must stay shut whatever "Sem Risco" says.
    for (int i = 1; i < Fatores.size(); ++i)
        Fatores.at(i)->setEnabled(!semRisco);
}

void TAVALIABRONCO::SemRiscoClick()
{
    namespace d = WS_UNIDADE;
    // A click on a record that is not being edited must not write to its fields.
    const db::State s = ProtocolosMedicos->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    // Unticking "Sem Risco" opens the factors again but brings none of the cleared answers back.
    if (d::marcadoBronco(ProtocolosMedicos->field(d::colunaBronco(1))))
        for (int n = 2; n <= 12; ++n)
            ProtocolosMedicos->field(d::colunaBronco(n)).setValue(0);
    HabilitaCaixas();
}

// OPCAO01 is left out because "Sem Risco" is no factor, and an unanswered box adds 0. The age and
// two other factors give 3.
void TAVALIABRONCO::CalculaResultado()
{
    int soma = 0;
    for (int n = 2; n <= 12; ++n)
        soma += ValorItem(ProtocolosMedicos->field(WS_UNIDADE::colunaBronco(n))).value_or(0);
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).setValue(soma);
}
