/*
 * Scores a catheter question and nine risk factors, kept in OPCAO01 to OPCAO10 of one record, by
 * adding all ten into RESULTADO. The catheter answer rules the rest: the factors can be ticked
 * only while it says "in use", and answering that it does not apply clears them. A new record is
 * seeded with the age from the birth date and the catheter answer from the attendance's latest
 * record of type 21. After that the clicks and the data source's change event keep the boxes in
 * step with OPCAO01.
 */
#include "inpatient/scales/XAVALIAFLEBITE.h"

#include <QDate>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The position ties a text to its column: entry 0 is OPCAO02 and entry 8 is OPCAO10, so a new
// order would change what stored answers mean.
const char* const fatores[] = {
    "Idade > 65 anos",
    "Infusão de grande volume > 2000ml nas 24h",
    "Uso de drogas irritantes/vesicantes",
    "Dificuldade na estabilização do cateter",
    "Infusão de eletrólitos (KCL) e ou soluções hipertônicas",
    "Múltiplas punções ",
    "Pulção periférica anterior no mesmo local < 72h",
    "Inserção do CVP em situação de emergência",
    "Risco de infecção sistêmica",
};

QString coluna(int n)
{
    return QStringLiteral("OPCAO%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace WS_UNIDADE
}  // namespace

TAVALIAFLEBITE::TAVALIAFLEBITE(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(20, QStringLiteral("FLEBITE"), QStringLiteral("Risco de Flebite"), parent, banco, transacao)
{
    namespace d = WS_UNIDADE;
    // The order of the options matters as well as their values: "Em uso" is the first button but
    // stores 1, and "Não se Aplica" is the second and stores 0. CateterClick gets the button's
    // position, not the stored value.
    DefineItens({{QStringLiteral("rgCateter"),
                  QStringLiteral("Cateter venoso periférico "),
                  QStringLiteral("OPCAO01"),
                  {{QStringLiteral("Em uso "), 1}, {QStringLiteral("Não se Aplica"), 0}}}},
                Pontuacao::Soma, -1);
    Cateter = Itens.first();
    ProtocolosMedicos->field(QStringLiteral("OPCAO01")).required = false;
    auto* caixas = new QVBoxLayout;
    for (int i = 0; i < 9; ++i) {
        const QString c = d::coluna(i + 2);
        ui::DBCheckBox* caixa =
            CriaCaixaEscala(QString::fromUtf8(d::fatores[i]), c, *ProtocolosMedicos, *XProtocolosMedicos, TabSheet1);
        // The boxes start shut and are opened only by a catheter in use, from the seed, a click or
        // the record shown.
        caixa->setEnabled(false);
        caixas->addWidget(caixa);
        Fatores << caixa;
    }
    // The age comes from the patient's birth date, never from a click.
    Fatores.first()->setDataReadOnly(true);
    layoutCadastro()->insertLayout(2, caixas);
    // The button number is captured by value, since the loop variable is gone by the time a click
    // arrives.
    for (int b = 0; b < 2; ++b)
        ui::connect(Cateter->button(b), &QRadioButton::clicked, this, [this, b] { CateterClick(b); });

    DefineClasse(QStringLiteral("risco"), 20, QStringLiteral("Risco"),
                 [](db::DataSet& ds) { return RiscoChecklist(ds.field(QStringLiteral("RESULTADO")).value()); });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("risco")});
    AposInclusao([this](db::DataSet& ds) { Semeia(ds); });
    // The boxes follow the row shown, whichever scoring it is.
    XProtocolosMedicos->onDataChange = [this](db::DataSource&, db::Field* campo) {
        // The field is read only from an open dataset; with none open the factors are shut.
        // Changes in the factors themselves are passed over, as they do not affect what is open.
        if (!campo || campo->fieldName() == QLatin1String("OPCAO01"))
            HabilitaFatores(ProtocolosMedicos->active() &&
                            ProtocolosMedicos->field(QStringLiteral("OPCAO01")).asInteger() == 1);
    };
    cadastroVisivel = true;
    cancelaMostraLista = false;
    paginaSegueEstado = false;
}

void TAVALIAFLEBITE::HabilitaFatores(bool emUso)
{
    // Starts at 1 so that the age box is never opened, even with the catheter in use.
    for (int i = 1; i < Fatores.size(); ++i)
        Fatores.at(i)->setEnabled(emUso);
}

void TAVALIAFLEBITE::Semeia(db::DataSet& ds)
{
    namespace d = WS_UNIDADE;
    if (!ds.database())
        return;
    const QDate nascimento = NascimentoPaciente(ds, CodigoPAC);
    const int idade = nascimento.isValid() ? IdadeAnos(QDate::currentDate(), nascimento) : 0;
    // Both outcomes are written, so the age column is never left null: 65 gives 1, while 64 or an
    // unknown birth date gives 0.
    ds.field(QStringLiteral("OPCAO02")).setValue(idade >= 65 ? 1 : 0);

    db::Statement infeccao(*ds.database(), ds.transaction());
    // Only the first row is read, which is the latest by DATA. A null answer there reads as 0, not
    // in use; with no such record OPCAO01 is left as it was and the user answers it.
    infeccao.setSql(QStringLiteral("SELECT OPCAO01 FROM PROTOCOLOSMEDICOS WHERE (TIPO=21) AND (CODIGOCPS=:CODIGOCPS) "
                                   "ORDER BY DATA DESC"));
    infeccao.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    infeccao.execute();
    if (infeccao.next()) {
        const bool emUso = infeccao.value(0).toInt() == 1;
        ds.field(QStringLiteral("OPCAO01")).setValue(emUso ? 1 : 0);
        HabilitaFatores(emUso);
    }
    // The eight factors after the age begin at an explicit 0. OPCAO01 and OPCAO02 are left out
    // because they were seeded above.
    for (int n = 3; n <= 10; ++n)
        ds.field(d::coluna(n)).setValue(0);
}

void TAVALIAFLEBITE::CateterClick(int opcao)
{
    // Buttons can be clicked while a record is only being viewed; without this test the fields
    // would be written outside an edit.
    const db::State s = ProtocolosMedicos->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    // Position 0 is "Em uso". It only opens the boxes and writes no factor, so the answers already
    // given stay.
    if (opcao == 0) {
        HabilitaFatores(true);
        return;
    }
    HabilitaFatores(false);
    // Clearing all ten columns brings the sum to 0; shut boxes that kept their marks would still
    // be counted.
    for (int n = 1; n <= 10; ++n)
        ProtocolosMedicos->field(WS_UNIDADE::coluna(n)).setValue(0);
}

// The loop starts at 1, so a catheter in use is itself worth a point: with the age and two more
// factors the result is 4.
void TAVALIAFLEBITE::CalculaResultado()
{
    int soma = 0;
    for (int n = 1; n <= 10; ++n)
        soma += ProtocolosMedicos->field(WS_UNIDADE::coluna(n)).asInteger();
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).setValue(soma);
}
