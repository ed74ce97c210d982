-- The professional fees exported as payables (CPR1), one row per payable: the document
-- key of the export and, apart, the professional, plan, attendance and day it was for,
-- by which a second export of the same day is refused.
CREATE TABLE EXPHONORARIO (
    NUMEROCPR INTEGER NOT NULL,
    DOCUMENTO VARCHAR(40),
    A_MEDICOS INTEGER,
    CONVENIO INTEGER,
    CODIGOCPS INTEGER,
    DATA TIMESTAMP,
    CONSTRAINT PK_EXPHONORARIO PRIMARY KEY (NUMEROCPR)
);

CREATE INDEX EXPHONORARIO_DOCUMENTO ON EXPHONORARIO (DOCUMENTO);
CREATE INDEX EXPHONORARIO_MEDICO ON EXPHONORARIO (A_MEDICOS, CONVENIO, CODIGOCPS);
