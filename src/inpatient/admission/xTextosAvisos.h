// The notices' own wording, printed when the hospital keeps no template of its own.
// One file per notice; the rich ones are HTML, the plain ones lines of text.
#pragma once

#include <QString>

QString TextoAosVisitantes();    // "AOS VISITANTES", ward visits 14:30 to 18h, six visitors
QString TextoAosVisitantes3();   // the same rules, 15:00 to 17h, three visitors, short lines
QString TextoAosVisitantes1();   // 18 rules for patients, companions and visitors
QString TextoAosVisitantes2();   // 22 rules
QString TextoPediatria();        // "NORMAS PARA ACOMPANHAMENTO EM PEDIATRIA"
