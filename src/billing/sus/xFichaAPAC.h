// What the APAC sheets share: one APAC read by its number (`INDICE`) with its attendance,
// the shared patient put on the attendance's patient, the establishment on the company
// that bills the attendance's plan, the header with the SUS emblem, "SESAB" for a company
// of Bahia only, the state secretariat line, and the attendant footer.
#pragma once

#include <QVariantMap>

#include "billing/sus/xFormularioLaudo.h"

class TFichaAPAC : public TFormularioLaudo {
public:
    int indice = 0;   // the APAC printed, set before each print

protected:
    TFichaAPAC(const QString& nomeFormulario, const QString& titulo1, const QString& titulo2);
    void preenche() override;
    // Fills the form's own fields from the APAC row (empty when the number has none).
    virtual void preencheAPAC(const QVariantMap& apac) = 0;
    QString de(const QVariantMap& apac, const char* coluna) const;
};

// The secretariat line of the APAC sheets by the company's state (another state: the
// design line of Bahia).
QString SecretariaAPAC(const QString& uf);
