// The request form's rules: the new request, the programmed modality, the diagnosis, the
// search by number and the list, the images tab and the prints.
#include <QTabWidget>

#include "consultation/fichas/xFicha_hemoba2.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "support/blood/xCad_Hemocomponentes.h"
#include "support/blood/xficha_hemoba2_rev5.h"
#include "support/blood/xficha_hemobaTermo.h"
#include "support/blood/xficha_hemoba_rio.h"

// The attendance number is written only when the base call has left Hemo in Insert. In another
// state the method stops, so a record that already exists does not have its CODIGOCPS overwritten
// from here.
void TCad_Hemocomponentes::include()
{
    ui::EntryForm::include();
    if (Hemo->state() != db::State::Insert)
        return;
    Hemo->field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    if (QWidget* data = Campos.value(QStringLiteral("DATA")))
        data->setFocus();
}

// Outside Insert and Edit there is nothing to store and the call does nothing. Each failed check
// shows its message and returns before the base confirm(), so the record stays open with what was
// typed.
void TCad_Hemocomponentes::confirm()
{
    if (Hemo->state() != db::State::Insert && Hemo->state() != db::State::Edit)
        return;
    // Modality "1" is the programmed transfusion, which needs both a date and an hour. The value
    // is trimmed first, so "1 " counts too; the other modalities are stored without these two
    // checks.
    if (Hemo->field(QStringLiteral("MODALIDADE_TRANFU")).asString().trimmed() == QLatin1String("1")) {
        if (Hemo->field(QStringLiteral("DATAPROGRAMADO")).isNull()) {
            ui::Dialogs::information(QStringLiteral("informe a Data Programada"));
            return;
        }
        if (Hemo->field(QStringLiteral("HORAPROGRAMADO")).isNull()) {
            ui::Dialogs::information(QStringLiteral("informe a Hora Programada"));
            return;
        }
    }
    ui::EntryForm::confirm();
}

// A field of a record that is merely being browsed is not checked, and an empty code is accepted.
// Otherwise the code must exist in CID and must not be marked inactive.
void TCad_Hemocomponentes::validaCid(db::Field& campo)
{
    if (campo.dataSet().state() == db::State::Browse)
        return;
    const QString cid = campo.asString().trimmed();
    if (cid.isEmpty())
        return;
    const QVariantMap linha =
        agenda::Linha(*Dados, QStringLiteral("SELECT CID10, RESTRSEXO, TIPODOENCA, ATIVO FROM CID WHERE CID10 = :CID10"),
                      {{QStringLiteral("CID10"), cid}});
    if (linha.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
    // An unknown code gives an empty row and so an empty ATIVO, which means the two refusals
    // cannot both apply to one code. Only "N" refuses; a null or blank ATIVO passes.
    if (linha.value(QStringLiteral("ATIVO")).toString().trimmed() == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Definido como ATIVO=N no cadatro de C.I.D."));
}

void TCad_Hemocomponentes::BuscaCid()
{
    TConsultaCID* consulta = CriaConsultaCID();
    consulta->usuario = QString::number(Dados->UsuarioLogado());
    if (consulta->ShowCid10() != 1)
        return;
    // The record is put into Edit only after a code has been chosen, so leaving the picker does
    // not open an edit. In Browse with no record there is nothing to edit and the choice is
    // dropped.
    if (Hemo->state() == db::State::Browse) {
        if (Hemo->isEmpty())
            return;
        Hemo->edit();
    }
    Hemo->field(QStringLiteral("CID_HEMO")).setValue(consulta->CID10());
}

void TCad_Hemocomponentes::BuscaNumero()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto)
        return;
    // Text that is not a positive int ends the search without a message: "abc", "0" and a number
    // too large for int all stop here, while " 12 " is read as 12.
    bool ok = false;
    const int numero = texto->trimmed().toInt(&ok);
    if (!ok || numero <= 0)
        return;
    MostraPedido(numero);
    if (Hemo->isEmpty())
        ui::Dialogs::warning(QStringLiteral("Ficha de Hemoderivados não encontrado!"));
}

// One request of the attendance the window was opened for: a number of another
// attendance's request is not found here, so that no other patient's request is shown
// or printed under this one.
void TCad_Hemocomponentes::MostraPedido(int codigo)
{
    // The query is closed before its WHERE line is replaced, and both parameters are set before it
    // opens again. Index 2 must remain the place of the WHERE line in the form's statement.
    Hemo->close();
    Hemo->sql().setLine(2, QStringLiteral("WHERE CODIGO = :CODIGO AND CODIGOCPS = :CODIGOCPS"));
    Hemo->param(QStringLiteral("CODIGO")).setValue(codigo);
    Hemo->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    Hemo->open();
    PageControl->setCurrentWidget(TabCadastro);
}

void TCad_Hemocomponentes::ListaDblClick()
{
    if (!ListaHemo->active() || ListaHemo->isEmpty())
        return;
    MostraPedido(ListaHemo->field(QStringLiteral("CODIGO")).asInteger());
}

// Returns 0 for "no request to print": closed or empty data, or a record still in Insert or Edit.
// The print handlers test for this 0, so unsaved changes have to be confirmed or cancelled first.
int TCad_Hemocomponentes::codigoAtual() const
{
    if (!Hemo->active() || Hemo->isEmpty() || Hemo->state() != db::State::Browse)
        return 0;
    return Hemo->field(QStringLiteral("CODIGO")).asInteger();
}

void TCad_Hemocomponentes::abreImagens()
{
    if (!BancoImagens1)
        return;
    const int codigo = codigoAtual();
    // The request number forms the key of its images, so request 57 uses "hemocomp57". With
    // another prefix, images kept under this key would no longer be found.
    if (codigo > 0)
        BancoImagens1->AbreImagens(QStringLiteral("hemocomp") + QString::number(codigo));
}

void TCad_Hemocomponentes::Rev4Click()
{
    if (const int codigo = codigoAtual())
        Fichas_hemoba().Rev4(codigo);
}

void TCad_Hemocomponentes::Rev4UnicaClick()
{
    if (const int codigo = codigoAtual())
        Fichas_hemoba().Rev4Unica(codigo);
}

void TCad_Hemocomponentes::Rev3Click()
{
    if (const int codigo = codigoAtual())
        Fichas_hemobaRev5().Rev3(codigo);
}

void TCad_Hemocomponentes::TermoClick()
{
    // The form is built at the first click and reused afterwards. CODIGO therefore has to be set
    // again before every Visualiza(), or the previous request would be the one read.
    if (!termo_)
        termo_ = std::make_unique<TFicha_hemobaTermo>();
    if (const int codigo = codigoAtual()) {
        termo_->CODIGO = codigo;
        termo_->Visualiza();
    }
}

void TCad_Hemocomponentes::HemoRioClick()
{
    if (!rio_)
        rio_ = std::make_unique<Tficha_hemoba_rio>();
    if (const int codigo = codigoAtual()) {
        rio_->CODIGO = codigo;
        rio_->Visualiza();
    }
}
