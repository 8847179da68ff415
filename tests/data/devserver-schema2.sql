-- A data file as the dev server of schema 2 left it: the two sample accounts, a user who
-- registered, chose an avatar (kept as its whole address, at the port of that run) and
-- followed the star, a channel list and five plays of the coach's video. Loaded by the migration test.
PRAGMA application_id = 1280133956;
PRAGMA user_version = 2;
BEGIN;
CREATE TABLE follows (seq INTEGER PRIMARY KEY AUTOINCREMENT, follower TEXT NOT NULL, followed TEXT NOT NULL, since INTEGER NOT NULL, UNIQUE (follower, followed));
CREATE INDEX follows_followed ON follows (followed, seq);
CREATE TABLE notices (seq INTEGER PRIMARY KEY AUTOINCREMENT, msg_id TEXT NOT NULL UNIQUE, user_id TEXT NOT NULL, kind TEXT NOT NULL, send_time INTEGER NOT NULL, n INTEGER NOT NULL, payload TEXT);
CREATE INDEX notices_user ON notices (user_id, kind, send_time);
CREATE TABLE users (user_id TEXT PRIMARY KEY, fields TEXT NOT NULL);
CREATE TABLE questions (question_id INTEGER PRIMARY KEY, asker TEXT NOT NULL, star TEXT NOT NULL, text TEXT NOT NULL, price INTEGER NOT NULL, video_price INTEGER NOT NULL, private TEXT NOT NULL, state TEXT NOT NULL, asked_at INTEGER NOT NULL, list TEXT NOT NULL, rank INTEGER NOT NULL, answer_uri TEXT, cover_uri TEXT, answered_at INTEGER, video_id TEXT, play_total INTEGER NOT NULL DEFAULT 0);
CREATE INDEX questions_star ON questions (star, rank);
CREATE INDEX questions_asker ON questions (asker, rank);
CREATE INDEX questions_list ON questions (list, rank);
CREATE TABLE watches (user_id TEXT NOT NULL, question_id INTEGER NOT NULL, since INTEGER NOT NULL, PRIMARY KEY (user_id, question_id));
CREATE INDEX watches_since ON watches (user_id, since);
CREATE TABLE orders (order_id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, kind TEXT NOT NULL, question_id INTEGER NOT NULL, amount INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0);
CREATE TABLE balances (user_id TEXT PRIMARY KEY, income INTEGER NOT NULL, expense INTEGER NOT NULL);
CREATE TABLE uploads (name TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT NOT NULL, content_type TEXT NOT NULL, bytes BLOB NOT NULL);
CREATE TABLE praises (video_id TEXT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (video_id, user_id));
CREATE TABLE plays (video_id TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE gifts (seq INTEGER PRIMARY KEY AUTOINCREMENT, video_id TEXT NOT NULL, sender TEXT NOT NULL, gift_id TEXT NOT NULL, sent_at INTEGER NOT NULL);
CREATE INDEX gifts_video ON gifts (video_id, seq);
CREATE TABLE comments (comment_id INTEGER PRIMARY KEY, video_id TEXT NOT NULL, user_id TEXT NOT NULL, fields TEXT NOT NULL);
CREATE INDEX comments_video ON comments (video_id, comment_id);
CREATE TABLE deleted_videos (video_id TEXT PRIMARY KEY);
CREATE TABLE published (video_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, activity_id TEXT NOT NULL, fields TEXT NOT NULL);
CREATE INDEX published_user ON published (user_id, video_id);
CREATE TABLE channels (user_id TEXT PRIMARY KEY, list TEXT NOT NULL);
CREATE INDEX follows_follower ON follows (follower, seq);
INSERT INTO users (user_id, fields) VALUES ('10001', '{"user_id":"10001","mobile_number":"13800138000","password":"abc123","user_name":"陈跑跑","user_type":"1","answer_droit":"0","lumeko_token":"tok-10001-9f2c","rong_token":"rong-10001","icon":"avatar-10001.png","sex":"男","birthday":"1995-06-18","area":"上海市 徐汇区","wechat_union_id":"wxu-10001","qq_uid":"qq-10001","weibo_uid":"wb-10001"}');
INSERT INTO users (user_id, fields) VALUES ('10002', '{"user_id":"10002","mobile_number":"13900139000","password":"star888","user_name":"林教练","user_type":"12","answer_droit":"1","lumeko_token":"tok-10002-51ab","rong_token":"rong-10002","icon":"avatar-10002.png","sex":"女","birthday":"1988-02-03","area":"北京市 朝阳区","wechat_union_id":"wxu-10002","qq_uid":"qq-10002","weibo_uid":"wb-10002"}');
INSERT INTO users (user_id, fields) VALUES ('20001', '{"user_id":"20001","mobile_number":"13700137000","password_digest":"f15eb7908640c9e580b76bcee8ff7560","lumeko_token":"tok-old-20001","rong_token":"rong-20001","user_type":"1","answer_droit":"0","user_name":"老朋友","portrait_uri":"http://127.0.0.1:40404/media/old-face.png"}');
INSERT INTO uploads (name, kind, user_id, content_type, bytes) VALUES ('old-face.png', 'icon', '20001', 'image/png', X'89504e470d0a1a0a0000000d4948445200000004000000040802000000269309290000001049444154789c6350683800470cc4710032521601e760bcc00000000049454e44ae426082');
INSERT INTO follows (follower, followed, since) VALUES ('20001', '10002', 1765000000000);
INSERT INTO plays (video_id, count) VALUES ('30001', 5);
INSERT INTO channels (user_id, list) VALUES ('20001', '[{"kind_tag":"0","position_index":"0","toolbar_command":"recommend","toolbar_title":"推荐"}]');
COMMIT;
