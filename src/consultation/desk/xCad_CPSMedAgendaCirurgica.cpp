// The surgery agenda embedded on "Marc. Cirurgia": its "Filtrar" reopens the agenda's
// list on the period and the range of professionals typed in its boxes. The frame
// belongs to the scheduling desk; the desk reaches its list through the hooks.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// What a box of the agenda holds as its list takes it: a date as "dd/mm/yyyy" text, a
// code as typed (or the chosen item's code).
QString valorDaCaixaAgenda(const QWidget* quadro, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    if (const auto* data = quadro->findChild<const QDateTimeEdit*>(n))
        return data->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (const auto* texto = quadro->findChild<const QLineEdit*>(n))
        return texto->text().trimmed();
    if (const auto* escolha = quadro->findChild<const QComboBox*>(n))
        return escolha->currentData().isValid() ? escolha->currentData().toString() : escolha->currentText().trimmed();
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaAgendaCirurgica()
{
    if (!d_->AgendaCirurgica1)
        return;
    auto* filtrar = d_->AgendaCirurgica1->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    if (!filtrar)
        return;
    filtrar->setEnabled(bool(Ganchos_CPSMed().FiltraAgendaCirurgica));
    // The desk's handler takes the place of the frame's own.
    QObject::disconnect(filtrar, &QPushButton::clicked, nullptr, nullptr);
    connect(filtrar, &QPushButton::clicked, this, [this] { ui::guarded([this] { AgendaCirurgica1BitBtn1Click(); }); });
}

void TCad_CPSMed::AgendaCirurgica1BitBtn1Click()
{
    namespace d = WS_UNIDADE;
    const auto& filtra = Ganchos_CPSMed().FiltraAgendaCirurgica;
    if (!d_->AgendaCirurgica1 || !filtra)
        return;
    filtra(d_->AgendaCirurgica1, d::valorDaCaixaAgenda(d_->AgendaCirurgica1, "w_Data1"),
           d::valorDaCaixaAgenda(d_->AgendaCirurgica1, "w_Data2"), d::valorDaCaixaAgenda(d_->AgendaCirurgica1, "w_Medico1"),
           d::valorDaCaixaAgenda(d_->AgendaCirurgica1, "w_Medico2"));
}
