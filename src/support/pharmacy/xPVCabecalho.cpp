// The header's field rules (cost centre, date, type, attendance, treatment period) and the
// attendance panel with its treatment periods.
#include <QComboBox>
#include <QDateTime>
#include <QLabel>

#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xPV.h"

namespace {

QString SC(const char* texto)
{
    // The accented literals are read as UTF-8, so this source must stay saved in that encoding.
    return QString::fromUtf8(texto);
}

// A request dated this many days away from today is most likely a typing slip.
constexpr int kDiasSemAviso = 5;

}  // namespace

// Ties the field rules to PV1. The handlers capture the form itself, so they must not be called
// after it is gone.
void TCad_PV::LigaCamposCabecalho()
{
    db::DataSet& p = *PV1;
    p.field(QStringLiteral("CCUSTO")).onValidate = [this](db::Field& f) { ValidaCCusto(f); };
    p.field(QStringLiteral("DATA")).onValidate = [this](db::Field& f) { ValidaData(f); };
    p.addField(QStringLiteral("CODIGOINT"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        ValidaAtendimento(f);
    };
}

bool TCad_PV::Transferencia() const
{
    // Trimmed because a fixed-width column may come back padded. The value compared is the single
    // character that EscolheTipo stores.
    return PV1->active() && !PV1->isEmpty() &&
           PV1->field(QStringLiteral("TIPOSOLPROD")).asString().trimmed() == QLatin1String("4");
}

bool TCad_PV::ComAtendimento() const
{
    return PV1->active() && !PV1->isEmpty() && PV1->field(QStringLiteral("CODIGOINT")).asInteger() != 0;
}

// Empty when no attendance is loaded. Codes other than 1 and 2 all read as "Internamento";
// CarregaAtendimento repeats the same mapping for its label, so a new type has to be added in both
// places.
QString TCad_PV::TipoAtendimento() const
{
    if (!ComAtendimento() || !Atendimento->active() || Atendimento->isEmpty())
        return {};
    switch (Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger()) {
    case 1:
        return SC("Ambulatório");
    case 2:
        return SC("Emergência");
    default:
        return QStringLiteral("Internamento");
    }
}

void TCad_PV::ValidaCCusto(db::Field& campo)
{
    // Zero or a negative code counts as not filled in yet and passes without a query.
    const int codigo = campo.asInteger();
    if (codigo <= 0)
        return;
    db::Statement q(*PV1->database(), PV1->transaction());
    q.setSql(QStringLiteral("SELECT ATIVO FROM CCUSTO WHERE CCUSTO = :C"));
    q.param(QStringLiteral("C")).setValue(codigo);
    q.execute();
    // The lines below count on refuse not returning, as q.value(0) needs a row.
    if (!q.next())
        ui::Dialogs::refuse(ui::Warning, SC("Centro de custo não encontrado. Cód. ") + QString::number(codigo));
    const QString ativo = q.value(0).toString().trimmed();
    q.close();
    // Only an explicit "N" blocks the centre; an empty or null ATIVO is accepted as active.
    if (ativo == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, SC("Centro de custo cód. ") + QString::number(codigo) + SC(" desativado"));
}

void TCad_PV::ValidaData(db::Field& campo)
{
    if (campo.isNull())
        return;
    // The difference is signed, so both directions are tested. With today the 10th, the 15th gives
    // 5 and passes quietly, while the 16th (6) and the 4th (-6) warn. The date is kept either way.
    const qint64 dias = QDate::currentDate().daysTo(campo.asDate());
    if (dias > kDiasSemAviso || dias < -kDiasSemAviso)
        ui::Dialogs::warning(SC("Atenção! Observe da Data digitada.\rData c/ diferença significante em\rrelação a data "
                               "atual"));
}

// Tells whether the user may leave the date field. Without a loaded attendance there is no
// admission to compare with, so any date passes.
bool TCad_PV::SaiDaData()
{
    if (!ComAtendimento() || !Atendimento->active() || Atendimento->isEmpty())
        return true;
    const QDate admissao = Atendimento->field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    const QDate data = PV1->field(QStringLiteral("DATA")).asDate();
    // Only whole days are compared, and the admission day itself is allowed: admitted on the 10th
    // at 18:00, a request dated the 10th passes and one dated the 9th does not. A missing date on
    // either side skips the test.
    if (admissao.isValid() && data.isValid() && admissao > data) {
        ui::Dialogs::error(SC("Não é possivel solicitar produtos em data inferior a admissão do Paciente"));
        EditData->setFocus();
        return false;
    }
    return true;
}

// Runs its checks from the attendance outwards: it must exist, have no discharge date and fit the
// lines already in the request. Only then are the cost centre and treatment filled in, so a
// refused attendance changes neither field.
void TCad_PV::ValidaAtendimento(db::Field& campo)
{
    const int codigocps = campo.asInteger();
    // Code 0 means a request without a patient. While carregando_ is set the rules are skipped, so
    // an old request of a patient since discharged is not refused.
    if (codigocps == 0 || carregando_)
        return;
    // Must come first: the checks below read the Atendimento row that this call opens.
    CarregaAtendimento(codigocps);
    if (Atendimento->isEmpty()) {
        ComboTratamento->setEnabled(false);
        ui::Dialogs::refuse(ui::Information, SC("Prontuário não Encontrado"));
    }
    if (!Atendimento->field(QStringLiteral("DATASAIDA")).isNull())
        ui::Dialogs::refuse(ui::Information, SC("Paciente se Encontra de Alta!"));
    // Lines entered while there was no patient may hold products barred for patients. They are
    // looked up by the request's number, and only when an existing request is being edited.
    if (PV1->state() == db::State::Edit) {
        db::Statement q(*PV1->database(), PV1->transaction());
        q.setSql(QStringLiteral("SELECT I.CODIGO, P.A_NOME FROM PV2 I INNER JOIN PRODUTOS P ON (P.NUMERO = I.CODIGO)"
                                " WHERE I.NUMERO = :N AND P.PODEPACIENTE = 'N' ORDER BY I.SEQUENCIA"));
        q.param(QStringLiteral("N")).setValue(NumeroAtual());
        q.execute();
        bool algum = false;
        // Each barred product gets its own warning and the refusal comes after the loop, so the
        // user learns of all of them in one go.
        while (q.next()) {
            algum = true;
            ui::Dialogs::warning(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString().trimmed() +
                                 QStringLiteral("\r") + SC("não pode ser Solicitado para pacientes"));
        }
        if (algum)
            ui::Dialogs::refuse(ui::Error, SC("Não é possivel selecionar o Paciente.\rExistem itens no pedido que não "
                                             "podem\rser solicitado para pacientes."));
    }
    if (TravaCCustoLeito == QLatin1String("S")) {
        // The bed in effect at the request's date and time decides the cost centre.
        const QDateTime momento(PV1->field(QStringLiteral("DATA")).asDate(),
                                PV1->field(QStringLiteral("HORA")).isNull() ? QTime(23, 59, 59)
                                                                            : PV1->field(QStringLiteral("HORA")).asTime());
        const LeitoMomento leito =
            LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps, momento);
        if (leito.encontrado) {
            const QVariant cc = db::scalar(*Dados->conexoes().Fatura,
                                           QStringLiteral("SELECT CCUSTO FROM LEITOS WHERE LEITO = :L"),
                                           {{QStringLiteral("L"), leito.leito}}, Dados->conexoes().TransFatura);
            // With no bed found, or a bed without a cost centre, the centre already in the request
            // stays.
            if (!cc.isNull())
                PV1->field(QStringLiteral("CCUSTO")).setValue(cc.toInt());
        }
    }
    ComboTratamento->setEnabled(true);
    CarregaTratamentos(codigocps);
    // A period is filled in only when there is no choice to make; with none or several the field
    // is left as it is.
    if (cc10 == QLatin1String("S") && Tratamentos->recordCount() == 1) {
        // CarregaTratamentos leaves the cursor past the last row, so it has to be moved back
        // before reading.
        Tratamentos->first();
        PV1->field(QStringLiteral("TRATAMENTO")).setValue(Tratamentos->field(QStringLiteral("TRATAMENTO")).asInteger());
    }
}

// Tells whether the user may leave the attendance field. The outpatient message only informs; a
// cost centre barred for patients is what keeps the focus here.
bool TCad_PV::SaiDoAtendimento()
{
    if (!ComAtendimento() || !Atendimento->active() || Atendimento->isEmpty())
        return true;
    if (Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger() == 1)
        ui::Dialogs::information(SC("CPS nº ") + PV1->field(QStringLiteral("CODIGOINT")).asString() +
                                 SC(" tipo de Atendimento: Ambulatório"));
    const QVariant paciente =
        db::scalar(*PV1->database(), QStringLiteral("SELECT PACIENTE FROM CCUSTO WHERE CCUSTO = :C"),
                   {{QStringLiteral("C"), PV1->field(QStringLiteral("CCUSTO")).asInteger()}}, PV1->transaction());
    // Only an explicit "N" bars the centre; a null PACIENTE or a centre that is not found lets the
    // user go on.
    if (paciente.toString().trimmed() == QLatin1String("N")) {
        ui::Dialogs::warning(SC("O Centro de Custo Selecionado não pode ser \rutilizado para dispensar Produtos para "
                               "pacientes"));
        EditAtendimento->setFocus();
        return false;
    }
    return true;
}

// Reopens the query for one attendance and refills the panel. When nothing is found every label is
// blanked, so that the previous patient's data does not stay on screen.
void TCad_PV::CarregaAtendimento(int codigocps)
{
    Atendimento->close();
    Atendimento->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Atendimento->open();
    const bool tem = !Atendimento->isEmpty();
    // Reads the current row, so it is called only where tem is true.
    const auto texto = [this](const char* c) { return Atendimento->field(QString::fromLatin1(c)).asString().trimmed(); };
    LabelTipoAtendimento->setText(tem ? (Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger() == 1
                                             ? SC("Ambulatório")
                                             : Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger() == 2
                                                   ? SC("Emergência")
                                                   : QStringLiteral("Internamento"))
                                      : QString());
    LabelAdmissao->setText(tem ? Atendimento->field(QStringLiteral("A_DATAFAT")).asDateTime().toString(
                                     QStringLiteral("dd/MM/yyyy"))
                               : QString());
    LabelConvenio->setText(tem ? texto("NOMECONVENIO") : QString());
    LabelProfissional->setText(tem ? texto("MEDICO") : QString());
    LabelPrincipal->setText(tem ? texto("PRINCIPAL") : QString());
    LabelCid->setText(tem ? texto("A_CID") : QString());
    LabelPaciente->setText(tem ? texto("PACIENTE") : QString());
}

void TCad_PV::CarregaTratamentos(int codigocps)
{
    Tratamentos->close();
    Tratamentos->param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    Tratamentos->param(QStringLiteral("TRATAMENTO")).setValue(PV1->field(QStringLiteral("TRATAMENTO")).asInteger());
    Tratamentos->open();
    // Clearing and filling would emit index changes as if the user had chosen something, and
    // EscolheTratamento writes to the request. The earlier blocking state is restored afterwards
    // rather than simply switched off.
    const bool antes = ComboTratamento->blockSignals(true);
    ComboTratamento->clear();
    // The blank entry carries 0, the value for no treatment period.
    ComboTratamento->addItem(QString(), 0);
    for (Tratamentos->first(); !Tratamentos->eof(); Tratamentos->next())
        ComboTratamento->addItem(Tratamentos->field(QStringLiteral("NOME")).asString().trimmed() + QStringLiteral("  ") +
                                     Tratamentos->field(QStringLiteral("A_DATA")).asDateTime().toString(
                                         QStringLiteral("dd/MM/yyyy")),
                                 Tratamentos->field(QStringLiteral("TRATAMENTO")).asInteger());
    // findData gives -1 for a period that is not listed; max turns that into 0, the blank entry.
    ComboTratamento->setCurrentIndex(
        std::max(0, ComboTratamento->findData(PV1->field(QStringLiteral("TRATAMENTO")).asInteger())));
    ComboTratamento->blockSignals(antes);
}

void TCad_PV::EscolheTipo(int indice)
{
    if (!EmEdicao() || indice < 0)
        return;
    // The code is the first character of the entry's text, so entries must begin with it: one
    // starting with "4" stores "4", which Transferencia looks for.
    const QString tipo = ComboTipo->itemText(indice).left(1);
    PV1->field(QStringLiteral("TIPOSOLPROD")).setValue(tipo);
    MostraCabecalho();
}

void TCad_PV::EscolheEstoque(int indice)
{
    // Index 0 is accepted, as this list has no blank entry: its first item is a real stock.
    if (!EmEdicao() || indice < 0)
        return;
    PV1->field(QStringLiteral("ESTOQUE")).setValue(ComboEstoque->itemData(indice).toInt());
    if (SemProntuario)
        GradeItens->setFocus();
}

void TCad_PV::EscolheCCusto(int indice)
{
    // Index 0 is the blank entry, so choosing it leaves the request's cost centre untouched.
    if (!EmEdicao() || indice <= 0)
        return;
    PV1->field(QStringLiteral("CCUSTO")).setValue(ComboCCusto->itemData(indice).toInt());
}

void TCad_PV::EscolheTratamento(int indice)
{
    // Unlike the cost centre, the blank entry is accepted here: it writes 0 and so clears the
    // period.
    if (!EmEdicao() || indice < 0)
        return;
    PV1->field(QStringLiteral("TRATAMENTO")).setValue(ComboTratamento->itemData(indice).toInt());
}

void TCad_PV::CarregaListas()
{
    // While inserting, only the active cost centres; an old request still shows an
    // inactive one through the shared list of every cost centre.
    const bool inserindo = PV1->active() && PV1->state() == db::State::Insert;
    db::DataSet* fonte = inserindo ? CentrosCusto : Dados->Custo;
    const bool antes = ComboCCusto->blockSignals(true);
    ComboCCusto->clear();
    ComboCCusto->addItem(QString(), 0);
    // Without a source the list holds just the blank entry.
    if (fonte) {
        fonte->reopen();
        for (fonte->first(); !fonte->eof(); fonte->next())
            ComboCCusto->addItem(fonte->field(QStringLiteral("A_NOME")).asString().trimmed(),
                                 fonte->field(QStringLiteral("CCUSTO")).asInteger());
    }
    ComboCCusto->blockSignals(antes);
    const bool antesE = ComboEstoque->blockSignals(true);
    ComboEstoque->clear();
    Estoques->reopen();
    for (Estoques->first(); !Estoques->eof(); Estoques->next())
        ComboEstoque->addItem(Estoques->field(QStringLiteral("A_NOME")).asString().trimmed(),
                              Estoques->field(QStringLiteral("ESTOQUE")).asInteger());
    ComboEstoque->blockSignals(antesE);
    // Comes last because refilling puts both lists back on their first entry, whatever the request
    // holds.
    MostraCabecalho();
}
