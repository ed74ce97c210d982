#include "core/xMensagens.h"

#include "platform/db/Messages.h"
#include "platform/ui/Dialogs.h"

void TraduzMensagens()
{
    // Titles and captions are already the system's in the dialog service
    // ("Informação", "&Sim", "N&ão para Tudo" ...); the data layer's texts are ours to set.
    db::Messages::requiredField = QStringLiteral("Campo '%1' deve possuir um valor");
    db::Messages::recordNotFound = QStringLiteral("Registro não encontrado");
}

void ExibeMensagem(const QString& texto, int tipo)
{
    const ui::MessageKind kind = tipo == 1 ? ui::Information : tipo == 2 ? ui::Warning : ui::Error;
    ui::Dialogs::message(kind, texto, {ui::Button::Ok});
}
