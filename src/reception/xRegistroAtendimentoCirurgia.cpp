/*
 * Opens the attendance record and starts a new CPS1 row filled from a surgery booking. It finds a
 * window area, fixes the patient, clears unfinished work from the dataset, appends the row and
 * writes the booking's values. The record's own copy commands then run, and the procedures and
 * professional are handed to both the record and the shared data. Nothing is posted here: the row
 * is left for the user to finish.
 */
#include "reception/xRegistroAtendimentoCirurgia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <stdexcept>

#include "data/xDados.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// The window area of the caller's window, else the one the record already lives in.
QMdiArea* areaDe(QWidget* dono)
{
    // Climbs from the widget itself to the nearest MDI subwindow and returns at once with that
    // window's area, even a null one; the open record is consulted only when no subwindow is
    // found.
    for (QWidget* w = dono; w; w = w->parentWidget())
        if (auto* janela = qobject_cast<QMdiSubWindow*>(w))
            return janela->mdiArea();
    if (RegistroAtendimento* registro = RegistroAtendimento::Aberto(); registro && registro->janela())
        return registro->janela()->mdiArea();
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

void RegistraAtendimentoDaCirurgia(QWidget* dono, const AtendimentoDaCirurgia& a)
{
    // Checked before anything is changed, so the exception leaves the origin, the patient and the
    // dataset as they were.
    QMdiArea* area = WS_UNIDADE::areaDe(dono);
    if (!area || !Dados)
        throw std::runtime_error("sem área para o atendimento");
    OrigemAtendimento = QStringLiteral("MARCACCIRURGICA");
    RegistroAtendimento& cad = RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    Dados->FixaPaciente(QString::number(a.codigopac));

    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active())
        cps.open();
    // An edit or insertion still pending in the shared dataset is discarded, so that the append
    // starts from a settled state.
    if (cps.state() == db::State::Edit || cps.state() == db::State::Insert)
        cps.cancel();
    // A step an earlier opener left for its own header has nothing to do with this one.
    gravacao::DescartaPassoPendente();
    cps.append();
    // Writes only a real value: an invalid, null or empty text leaves what the new row already
    // holds. A number 0 counts as a value and is written.
    const auto poe = [&cps](const char* campo, const QVariant& valor) {
        if (valor.isValid() && !valor.isNull() && !(valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
            cps.field(QString::fromLatin1(campo)).setValue(valor);
    };
    // From here to MEDRESP the fields are written unconditionally, so an empty or zero booking
    // value replaces whatever the append left in them.
    cps.field(QStringLiteral("MARCACAO")).setValue(a.marcacao);
    cps.field(QStringLiteral("CONVENIO")).setValue(a.convenio);
    cps.field(QStringLiteral("CODIGOPLA")).setValue(a.codigopla);
    cps.field(QStringLiteral("CODIGOPAC")).setValue(a.codigopac);
    cps.field(QStringLiteral("A_CID")).setValue(a.cid);
    cps.field(QStringLiteral("A_TIPO")).setValue(a.tipoacom);
    cps.field(QStringLiteral("TIPOATENDIMENTOTISS")).setValue(QStringLiteral("07"));
    cps.field(QStringLiteral("MEDRESP")).setValue(a.medico);
    // A specialty already in the row at this point wins over the booking's; blanks alone count as
    // none.
    if (cps.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty())
        poe("ESPECIALIDADE", a.especialidade);
    poe("GRUPOSUS", a.grupoSus);
    poe("PRINCIPAL", a.codigoamb);
    poe("ATENDIMENTO", a.historico);
    poe("DATAAUTORIZA", a.dataAutoriza);
    poe("AUTORIZA", a.senha);
    poe("VALIDGUIA", a.validade);
    poe("SOLICITAINTER", a.indiceSolicitacao);

    // Both copies run after MEDRESP and CODIGOPAC are in the row, so that they have a professional
    // and a patient to work from.
    cad.SpeedButton32Click();   // "Copiar Executante para Solicitante"
    cad.SpeedButton31Click();   // "Copiar Endereço do Paciente"
    const QString medico = QString::number(a.medico);
    // These values live both in the record and in the shared data; writing the two in one loop
    // keeps them equal.
    for (QString* destino : {&cad.m_CodigoAmb, &Dados->m_CodigoAmb})
        *destino = a.codigoamb;
    for (QString* destino : {&cad.m_CodigoAmb1, &Dados->m_CodigoAmb1})
        *destino = a.codigoamb1;
    for (QString* destino : {&cad.m_CodigoAmb2, &Dados->m_CodigoAmb2})
        *destino = a.codigoamb2;
    for (QString* destino : {&cad.m_medicos, &Dados->m_medicos})
        *destino = medico;
}
