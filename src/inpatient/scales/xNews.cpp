/*
 * Records the vital signs of the NEWS score and shows the total with its colour. A new record is
 * first filled by Preenche from the latest nursing evolution that fits; each number is then
 * checked by ForaDaFaixa when its field is validated. CalculaNEWS supplies the calculated TOTAL
 * and COR, and PintaTotal colours the label from COR. CalculaResultado writes the score to
 * RESULTADO for storage.
 */
#include "inpatient/scales/xNews.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xPontuacaoNEWS.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EntryForm.h"

namespace {
namespace WS_UNIDADE {

// Describes one numeric input, with both limits included in the accepted range.
struct Faixa {
    const char* coluna;
    const char* titulo;
    double minimo;
    double maximo;
};

// The table drives both the inputs, created in this order from top to bottom, and the range check,
// so a new measure needs its limits here only once.
const Faixa numeros[] = {
    {"OPCAO01", " Frequência Respiratória ", 0, 180},
    {"OPCAO02", " Saturação Oxigenação ", 0, 100},
    {"XOPCAO01", " Temperatura ", 10, 43},
    {"OPCAO05", " Pressão Arterial Sistólica ", 0, 300},
    {"OPCAO06", " Frequência Cardíaca ", 0, 300},
};

// The reference of the points, with 220 or more under "3" as the score counts it.
const char* referencia =
    "Score de Deterioração Clínica (NEWS)\n"
    "Parâmetro | 3 | 2 | 1 | 0 | 1 | 2 | 3\n"
    "Frequência Respiratória | <=8 | | 9-11 | 12-20 | | 21-24 | >=25\n"
    "Saturação O2 | <=91 | 92-93 | 94-95 | >=96 | | |\n"
    "O2 Complementar | | Sim | | Não | | |\n"
    "Temperatura | <=35,0 | | 35,1-36,0 | 36,1-38,0 | 38,1-38,9 | >=39,0 |\n"
    "PA Sistólica | <=90 ou >=220 | 91-100 | 101-110 | 111-219 | | |\n"
    "Frequência Cardíaca | <=40 | | 41-50 | 51-90 | 91-110 | 111-130 | >=131\n"
    "Nível de Consciência | Verbal, Dor ou Inconsciente | | | Alerta | | |";

}  // namespace WS_UNIDADE
}  // namespace

// Returns the message for a value that is not accepted and an empty text for one that is. For the
// temperature, "36,5" is read as 36.5 and passes, while "9" is below 10 and gives "Valores
// possiveis de 10 a 43". A column that is not in the table passes unchecked.
QString TNews::ForaDaFaixa(const QString& coluna, const QString& texto)
{
    // A blank is not a range error; the fields are marked as required separately.
    if (texto.trimmed().isEmpty())
        return {};
    for (const auto& f : WS_UNIDADE::numeros) {
        if (coluna != QLatin1String(f.coluna))
            continue;
        bool ok = false;
        const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok || v < f.minimo || v > f.maximo)
            return QStringLiteral("Valores possiveis de %1 a %2").arg(f.minimo).arg(f.maximo);
    }
    return {};
}

TNews::TNews(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(12, QStringLiteral("News"), QStringLiteral("Escala de News"), parent, banco, transacao)
{
    using db::FieldKind;
    using db::FieldType;
    auto* grade = new QGridLayout;
    int linha = 0;
    for (const auto& f : WS_UNIDADE::numeros) {
        const QString coluna = QString::fromLatin1(f.coluna);
        // Only the temperature takes decimals; the other measures are integer fields.
        const bool decimal = coluna == QLatin1String("XOPCAO01");
        db::Field& campo = ProtocolosMedicos->addField(coluna, decimal ? FieldType::Bcd : FieldType::Integer);
        campo.required = true;
        campo.displayLabel = QString::fromUtf8(f.titulo);
        if (decimal)
            campo.displayFormat = QStringLiteral("0.0");
        // The column name is captured by value because the loop variable is gone when the field is
        // validated. The exception is what rejects the value.
        campo.onValidate = [coluna](db::Field& c) {
            const QString erro = ForaDaFaixa(coluna, c.isNull() ? QString() : c.asString());
            if (!erro.isEmpty())
                throw db::DataError(erro);
        };
        auto* edit = new ui::DBEdit(XProtocolosMedicos, coluna, TabSheet1);
        edit->setObjectName(coluna);
        grade->addWidget(new QLabel(campo.displayLabel, TabSheet1), linha, 0);
        grade->addWidget(edit, linha++, 1);
        Numeros << edit;
    }
    // Goes on counting rows after the numeric inputs, and each group spans the label and edit
    // columns.
    const auto escolha = [&](const ItemEscala& item) {
        ui::DBRadioGroup* grupo = CriaItemEscala(item, *ProtocolosMedicos, *XProtocolosMedicos, TabSheet1);
        grade->addWidget(grupo, linha++, 0, 1, 2);
        return grupo;
    };
    // CalculaResultado does not add up these option values; it takes the total from
    // PontuacaoDoRegistroNEWS.
    Oxigenio = escolha({QStringLiteral("OPCAO03"), QStringLiteral(" Uso de O2 Complementar "), QStringLiteral("OPCAO03"),
                        {{QStringLiteral("SIM"), 2}, {QStringLiteral("NÃO"), 0}}});
    Consciencia = escolha({QStringLiteral("OPCAO07"),
                           QStringLiteral(" Nível de Consciência "),
                           QStringLiteral("OPCAO07"),
                           {{QStringLiteral("Alerta         "), 0},
                            {QStringLiteral("Resposta ao estímulo Verbal"), 1},
                            {QStringLiteral("Resposta ao estímulo doloroso"), 2},
                            {QStringLiteral("Inconsciente"), 3}}});
    Itens << Oxigenio << Consciencia;
    // The inputs go in at position 1 and the reference text right after them at 2, so the order of
    // the two insertions matters.
    layoutCadastro()->insertLayout(1, grade);
    auto* referencia = new QLabel(QString::fromUtf8(WS_UNIDADE::referencia), TabSheet1);
    referencia->setObjectName(QStringLiteral("Referencia"));
    layoutCadastro()->insertWidget(2, referencia);

    // TOTAL and COR are calculated fields, filled through onCalcFields and not written to the
    // table; the stored figure is RESULTADO.
    ProtocolosMedicos->addField(QStringLiteral("TOTAL"), FieldType::Integer, 0, FieldKind::Calculated).displayLabel =
        QStringLiteral("Resultado");
    ProtocolosMedicos->addField(QStringLiteral("COR"), FieldType::String, 8, FieldKind::Calculated).displayLabel =
        QStringLiteral("Cor");
    ProtocolosMedicos->onCalcFields = [this](db::DataSet& ds) { CalculaNEWS(ds); };
    AposInclusao([this](db::DataSet& ds) { Preenche(ds); });
    XProtocolosMedicos->onDataChange = [this](db::DataSource&, db::Field*) { PintaTotal(); };
    DefinePontuacao(Pontuacao::Soma, 0);
    DefineColunas({QStringLiteral("TOTAL"), QStringLiteral("COR")});
    cancelaMostraLista = false;

    Total = new ui::DBText(XProtocolosMedicos, QStringLiteral("TOTAL"), TabSheet1);
    Total->setObjectName(QStringLiteral("Total"));
    Total->setAutoFillBackground(true);
    // The base form's result label gives way to Total, which reads the calculated field and
    // carries the colour.
    Resultado->hide();
    layoutCadastro()->addWidget(Total);

    auto* conduta = new QLabel(QStringLiteral(
                                   "Análise de Resultados e Conduta Score de News \n"
                                   "Resultado do NEWS | Risco Clínico | Conduta  | Tempo Resposta Médico \n"
                                   "0 | Baixo | Manter monitorização a cada 06 horas e seguir plano de cuidados | \n"
                                   "Agregado 1-4 | Baixo | Avaliação do Enfermeiro | \n"
                                   "Código Vermelho * (Parâmetro individual com score 3) | Médio | Avaliação do médico "
                                   "emergencista em até 15 minutos. Revisar plano de cuidados. | 10 MINUTOS\n"
                                   "Agregado 5-6 | Médio | Avaliação do médico emergencista em até 15 minutos. Revisar "
                                   "plano de cuidados. | 10 MINUTOS\n"
                                   "Agregado 7 ou mais | Alto | Acionar em caráter de Urgência o médico emergencista "
                                   "(Resposta imediata) | IMEDIATAMENTE"),
                               TabSheet2);
    conduta->setObjectName(QStringLiteral("Conduta"));
    conduta->setWordWrap(true);
    if (auto* lista = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
        lista->addWidget(conduta);
    // A double click edits the row only when the Alterar button would allow it, so both follow the
    // same rule.
    DBGrid1->onDblClick = [this](ui::DBGrid&) {
        if (Alterar->isEnabled())
            Protocolo->change();
    };
}

// Fills a new record with the newest matching evolution of the attendance, to spare retyping.
// Without a database, an attendance or a matching row, the inputs stay as they are. Oxygen use and
// consciousness are not copied and remain for the user to answer.
void TNews::Preenche(db::DataSet& ds)
{
    if (!ds.database() || CodigoCPS <= 0)
        return;
    db::Statement sinais(*ds.database(), ds.transaction());
    // Only an evolution with a temperature qualifies, so a newer one without it is passed over for
    // an older one that has it.
    sinais.setSql(QStringLiteral("SELECT FIRST 1 FR, FC, TEMPERATURA, SO2, PAS FROM EVOLUCAOENF WHERE CODIGOCPS = "
                                 ":CODIGOCPS AND TEMPERATURA IS NOT NULL AND TIPO='7' ORDER BY DATAHORA DESC"));
    sinais.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    sinais.execute();
    if (!sinais.next())
        return;
    // Pairs each source column with its input; the numbering does not follow the order of the
    // query, as FC goes to OPCAO06 and SO2 to OPCAO02.
    const std::pair<const char*, const char*> copias[] = {
        {"FR", "OPCAO01"}, {"FC", "OPCAO06"}, {"TEMPERATURA", "XOPCAO01"}, {"SO2", "OPCAO02"}, {"PAS", "OPCAO05"}};
    for (const auto& [origem, destino] : copias) {
        const QVariant v = sinais.value(QString::fromLatin1(origem));
        // A sign missing from the evolution leaves its input untouched.
        if (!v.isNull())
            ds.field(QString::fromLatin1(destino)).setValue(v);
    }
}

void TNews::CalculaNEWS(db::DataSet& ds)
{
    CalculaCamposNEWS(ds);
}

// The stored result is the score the screen shows: both come from the one NEWS rule.
void TNews::CalculaResultado()
{
    // When the rule yields no score, 0 is stored, so a RESULTADO of 0 can also mean that there was
    // none.
    const std::optional<PontuacaoNEWS> r = PontuacaoDoRegistroNEWS(*ProtocolosMedicos);
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).setValue(r ? r->total : 0);
}

void TNews::PintaTotal()
{
    // COR can be read only while the dataset is open.
    if (!Total || !ProtocolosMedicos->active())
        return;
    QPalette p = Total->palette();
    const QString cor = ProtocolosMedicos->field(QStringLiteral("COR")).asString();
    // Without a colour the label goes back to the form's own background, so the colour of the
    // previous record does not linger.
    p.setColor(QPalette::Window, cor.isEmpty() ? palette().color(QPalette::Window) : RgbCorNEWS(cor));
    Total->setPalette(p);
}
