// The webcam capture form as the registries and the image bank open it. It lives with
// the clinical support services, which assign `Abre` in their installer; unassigned,
// the commands that take a photo are disabled.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct ServicosFotografia {
    // Shows the capture form modally over `dono`; a capture stores one IMAGENS row under
    // the tag `indiceImagens`, named "FOTO" for the patient photo and "FOTOEXAME"
    // otherwise. Returns the NUMERO stored, or 0 when nothing was stored.
    std::function<int(QWidget* dono, const QString& indiceImagens, bool fotoPaciente)> Abre;
    // Whether the form's "Manter a tela aberta" is ticked: the image bank then shows it
    // again for the next photo of a series.
    std::function<bool()> ManterAberta;
};
ServicosFotografia& Fotografia();
