-- Military ranks of patients and professionals, with the rank's contribution and its
-- ceiling for the patient's extract.
CREATE TABLE POSTO (
    COD VARCHAR(2) NOT NULL,
    DESCR VARCHAR(40),
    CONTRIBUICAO NUMERIC(18,4),
    MARGEM NUMERIC(18,4),
    CONSTRAINT PK_POSTO PRIMARY KEY (COD)
);

CREATE INDEX POSTO_DESCR ON POSTO (DESCR);
