// The installation's variant of the exam request: item day and time on inpatient
// attendances, film and value columns, the laboratory observation of the attendance, and
// a delivery notice chosen by the workstation and the installation's switches.
#pragma once

#include "printing/requests/xFicha_SOLEXAME2.h"

namespace report {
class RichText;
}

class TFicha_SOLEXAMEYOLT : public TFicha_SOLEXAME2 {
public:
    TFicha_SOLEXAMEYOLT();

    report::Band* ObsLab;
    // The notice's point size for its length: 8 below 100 characters, 7 up to 230, 6 above.
    static int TamanhoAviso(int caracteres);

protected:
    QStringList colunasDoItem(const solexame::ItemSolicitado& item, int numero) const override;
    void preparaVariante(const QVariantMap& atendimento) override;

private:
    // The laboratory request ("E") has neither films nor exam kinds: the collection column
    // takes the kind's place and the description widens; any other kind puts them back.
    void leiauteLaboratorio(bool laboratorio);

    report::RichText* obsLab_;
    report::Label *tituloFilme_ = nullptr, *tituloColeta_ = nullptr, *tituloTipo_ = nullptr;
    bool codigoSus_ = false, semValores_ = false, comData_ = false;
};
