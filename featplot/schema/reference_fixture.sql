-- Feature codes, drawing scales and annotation messages of the survey office.

INSERT INTO [Feature English] VALUES
  (101, 'EDGE OF PAVEMENT',     'DrawLine',     10, 2, 0, 1, 60, '',       'EP',   'ROADWAY'),
  (150, 'BUILDING',             'DrawHouse',    21, 3, 0, 5, 61, 'BLDG',   '',     'STRUCTURES'),
  (205, 'CURB AND GUTTER',      'DrawCurb',     11, 2, 0, 2, 60, '',       'CG',   'ROADWAY'),
  (310, 'RIGHT OF WAY LINE',    'DrawProperty', 30, 1, 3, 4, 62, '',       'RW',   'PROPERTY'),
  (402, 'DECIDUOUS TREE',       'DrawCell',     40, 0, 0, 3, 63, 'TREED',  '',     'VEGETATION'),
  (520, 'FENCE',                'DrawLine',     22, 1, 2, 6, 61, NULL,     'FN',   'STRUCTURES'),
  (610, 'SURVEYOR''S MONUMENT', 'DrawCell',     50, 1, 0, 0, 64, 'MONUM',  NULL,   'OWNER''S PROPERTY');

INSERT INTO [Feature Metric] VALUES
  (101, 'EDGE OF PAVEMENT (M)', 'DrawLine',     10, 2, 0, 1, 60, '',       'EP',   'ROADWAY'),
  (205, 'CURB AND GUTTER (M)',  'DrawCurb',     11, 2, 0, 2, 60, '',       'CG',   'ROADWAY'),
  (402, 'DECIDUOUS TREE (M)',   'DrawCell',     40, 0, 0, 3, 63, 'TREEM',  '',     'VEGETATION');

INSERT INTO [Old Feature English] VALUES
  (101, 'EDGE OF PVMT (OLD)',   'OldLine',       1, 1, 0, 1, 50, '',       'EPO',  'ROADWAY'),
  (205, 'CURB (OLD)',           'OldCurb',       2, 1, 0, 2, 50, '',       'CGO',  'ROADWAY');

INSERT INTO [Old Feature Metric] VALUES
  (101, 'EDGE OF PVMT (OLD M)', 'OldLine',       1, 1, 0, 1, 50, '',       'EPOM', 'ROADWAY'),
  (205, 'CURB (OLD M)',         'OldCurb',       2, 1, 0, 2, 50, '',       'CGOM', 'ROADWAY');

INSERT INTO [10 Scale]  VALUES (101, 0.4), (150, 0.4), (205, 0.4), (310, 0.4), (402, 0.5), (520, 0.4);
INSERT INTO [25 Scale]  VALUES (101, 1.0), (150, 1.0), (205, 1.0), (310, 1.0), (402, 1.25), (520, 1.0);
INSERT INTO [50 Scale]  VALUES (101, 2.0), (150, 2.0), (205, 2.0), (310, 2.0), (402, 2.5), (520, 2.0);
INSERT INTO [100 Scale] VALUES (101, 4.0), (150, 4.0), (205, 4.0), (310, 4.0), (402, 5.0), (520, 4.0);
INSERT INTO [100 Metric Scale]  VALUES (101, 0.1), (205, 0.1), (402, 0.125);
INSERT INTO [250 Metric Scale]  VALUES (101, 0.25), (205, 0.25), (402, 0.3125);
INSERT INTO [500 Metric Scale]  VALUES (101, 0.5), (205, 0.5), (402, 0.625);
INSERT INTO [1000 Metric Scale] VALUES (101, 1.0), (205, 1.0), (402, 1.25);

INSERT INTO [Annotation English] ([Category], [Message]) VALUES
  ('PAVEMENT', 'EDGE OF ASPHALT'),
  ('PAVEMENT', 'EDGE OF CONCRETE'),
  ('TREES', '12" MAPLE'),
  ('TREES', '24" OAK'),
  ('OWNER''S NOTES', 'SEE DEED BOOK 112 PAGE 40'),
  ('OWNERS NOTES', 'NO ACCESS');

INSERT INTO [Annotation Metric] ([Category], [Message]) VALUES
  ('PAVEMENT', 'EDGE OF ASPHALT (M)'),
  ('TREES', '300 mm MAPLE');
