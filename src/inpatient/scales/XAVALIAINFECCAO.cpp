/*
 * Builds the device checklist on top of TEscala: twelve 0/1 columns, OPCAO01 to OPCAO12, and
 * XOPCAO01 for "Não se aplica". A new row starts with every flag at zero, a click on "Não se
 * aplica" clears and shuts the devices, and CalculaResultado puts the count in RESULTADO. The
 * class is never stored: it is worked out from XOPCAO01 and RESULTADO when a row is read. Whether
 * the boxes are enabled is always taken from the record, so moving to another row and clicking
 * share HabilitaDispositivos.
 */
#include "inpatient/scales/XAVALIAINFECCAO.h"

#include <QVBoxLayout>

#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// In screen order, not column order. The loops that clear and add go by number from 1 to 12, so
// the table has to cover exactly those columns; a thirteenth device needs those loops widened too.
const struct {
    const char* legenda;
    const char* coluna;
} dispositivos[] = {
    {"Cateter de PAMI", "OPCAO11"},
    {"Cateter  PICC", "OPCAO12"},
    {"Cateter venoso central", "OPCAO02"},
    {"Cateter Sorensen", "OPCAO03"},
    {"Cateter venoso periférico", "OPCAO01"},
    {"Ferida Operatória/Dreno", "OPCAO09"},
    {"Gastrostomia", "OPCAO08"},
    {"Traqueostomia", "OPCAO06"},
    {"Tubo oro/nosotraqueal", "OPCAO10"},
    {"Sonda naso enteral", "OPCAO07"},
    {"Sonda vesical de demora", "OPCAO04"},
    {"Ventilação mecânica", "OPCAO05"},
};

// Pads to two digits: 1 gives "OPCAO01" and 12 gives "OPCAO12".
QString colunaInfeccao(int n)
{
    return QStringLiteral("OPCAO%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool marcadoInfeccao(const db::Field& campo)
{
    // The flag sits in a decimal column.
    return !campo.isNull() && qRound(campo.asFloat()) == 1;
}

}  // namespace WS_UNIDADE
}  // namespace

TAVALIAINFECCAO::TAVALIAINFECCAO(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(21, QStringLiteral("Avaliação de risco de infecção"), QStringLiteral("Risco de Infecção"), parent, banco,
              transacao)
{
    namespace d = WS_UNIDADE;
    auto* caixas = new QVBoxLayout;
    NaoSeAplica = CriaCaixaEscala(QStringLiteral("Não se aplica"), QStringLiteral("XOPCAO01"), *ProtocolosMedicos,
                                   *XProtocolosMedicos, TabSheet1, db::FieldType::Bcd);
    // The column is decimal, so a one may arrive as text with none, one or two decimals and with a
    // point or a comma; each form has to count as ticked.
    NaoSeAplica->valueChecked = QStringLiteral("1;1.0;1.00;1,0;1,00");
    caixas->addWidget(NaoSeAplica);
    for (const auto& disp : d::dispositivos) {
        ui::DBCheckBox* caixa = CriaCaixaEscala(QString::fromUtf8(disp.legenda), QString::fromLatin1(disp.coluna),
                                                 *ProtocolosMedicos, *XProtocolosMedicos, TabSheet1);
        caixas->addWidget(caixa);
        Dispositivos << caixa;
    }
    layoutCadastro()->insertLayout(1, caixas);
    // clicked comes from the user and not from setChecked, so merely showing a row with the flag
    // set does not clear its devices.
    ui::connect(NaoSeAplica, &QCheckBox::clicked, this, [this] { NaoSeAplicaClick(); });
    DefinePontuacao(Pontuacao::Soma, -1);

    // A null flag is handed on as an invalid QVariant, which Risco treats as not marked.
    DefineClasse(QStringLiteral("risco"), 20, QStringLiteral("Risco"), [](db::DataSet& ds) {
        const db::Field& naoSeAplica = ds.field(QStringLiteral("XOPCAO01"));
        return Risco(naoSeAplica.isNull() ? QVariant() : QVariant(naoSeAplica.asFloat()),
                     ds.field(QStringLiteral("RESULTADO")).value());
    });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("risco")});
    AposInclusao([this](db::DataSet& ds) { Zera(ds); });
    // The device boxes follow the row shown: a stored "Não se aplica" keeps them shut
    // whichever scoring was shown before.
    XProtocolosMedicos->onDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo || campo->fieldName() == QLatin1String("XOPCAO01"))
            HabilitaDispositivos();
    };
    cadastroVisivel = true;
    cancelaMostraLista = false;
    paginaSegueEstado = false;
}

// The flag is tested before the count and wins over it: flag 1 with result 3 gives "Sem
// Dispositivos", while flag 0 or null with result 3 goes to RiscoChecklist(3).
QString TAVALIAINFECCAO::Risco(const QVariant& naoSeAplica, const QVariant& resultado)
{
    if (!naoSeAplica.isNull() && naoSeAplica.isValid() && qRound(naoSeAplica.toDouble()) == 1)
        return QStringLiteral("Sem Dispositivos");
    return RiscoChecklist(resultado);
}

void TAVALIAINFECCAO::Zera(db::DataSet& ds)
{
    ds.field(QStringLiteral("XOPCAO01")).setValue(0);
    for (int n = 1; n <= 12; ++n)
        ds.field(WS_UNIDADE::colunaInfeccao(n)).setValue(0);
}

void TAVALIAINFECCAO::HabilitaDispositivos()
{
    // The active() test comes first so that no field is read from a closed query; the boxes are
    // then left enabled.
    const bool semDispositivos = ProtocolosMedicos->active() &&
                                 WS_UNIDADE::marcadoInfeccao(ProtocolosMedicos->field(QStringLiteral("XOPCAO01")));
    for (ui::DBCheckBox* caixa : Dispositivos)
        caixa->setEnabled(!semDispositivos);
}

// Goes by the field and not the box, so the click must already have reached the record. Devices
// are cleared only while the row is being inserted or edited. Unticking opens the boxes again but
// does not bring back the marks that were cleared.
void TAVALIAINFECCAO::NaoSeAplicaClick()
{
    HabilitaDispositivos();
    const db::State s = ProtocolosMedicos->state();
    if ((s != db::State::Insert && s != db::State::Edit) ||
        !WS_UNIDADE::marcadoInfeccao(ProtocolosMedicos->field(QStringLiteral("XOPCAO01"))))
        return;
    for (int n = 1; n <= 12; ++n)
        ProtocolosMedicos->field(WS_UNIDADE::colunaInfeccao(n)).setValue(0);
}

void TAVALIAINFECCAO::CalculaResultado()
{
    int soma = 0;
    for (int n = 1; n <= 12; ++n) {
        // A column without a value adds nothing, so RESULTADO always gets a number: three columns
        // worth 1 and nine empty give 3.
        const std::optional<int> v = ValorItem(ProtocolosMedicos->field(WS_UNIDADE::colunaInfeccao(n)));
        soma += v.value_or(0);
    }
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).setValue(soma);
}
