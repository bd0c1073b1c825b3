#pragma once

namespace selvik::devserver {

/// Times are seconds since 1970. Where a column has a counterpart in the REST service, it has that name.
constexpr const char* SCHEMA = R"(
CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT, selvik_id TEXT UNIQUE, email TEXT UNIQUE COLLATE NOCASE, password_hash TEXT,
    nickname TEXT, nickname_kana TEXT, sns_username TEXT DEFAULT '', icon_url TEXT DEFAULT '', agreed_terms INTEGER,
    special_message TEXT DEFAULT '',
    -- Push notifications.
    enabled BOOLEAN DEFAULT 1, platform TEXT DEFAULT '', registration_token TEXT DEFAULT '');
CREATE TABLE sessions (
    user_id INTEGER REFERENCES users ON DELETE CASCADE, access_digest TEXT UNIQUE, refresh_digest TEXT,
    expiry_time INTEGER);
CREATE TABLE mails (
    id INTEGER PRIMARY KEY, flow TEXT, email TEXT, user_id INTEGER REFERENCES users ON DELETE CASCADE, token TEXT,
    send_time INTEGER, is_used BOOLEAN DEFAULT 0);
CREATE TABLE terms (version INTEGER PRIMARY KEY, change_time INTEGER);
CREATE TABLE announces (id INTEGER PRIMARY KEY, title TEXT, article TEXT, publish_time INTEGER);

CREATE TABLE events (
    id INTEGER PRIMARY KEY, title TEXT, description TEXT, cover_image_url TEXT, type TEXT, price INTEGER,
    asset_code TEXT, content_code INTEGER, purchase_note TEXT DEFAULT '', have_lottery BOOLEAN DEFAULT 0,
    have_sendoff BOOLEAN DEFAULT 0, hearts INTEGER DEFAULT 0, sales_start_time INTEGER, sales_end_time INTEGER,
    lottery_time INTEGER, open_time INTEGER, start_time INTEGER, sendoff_start_time INTEGER, end_time INTEGER);
CREATE TABLE slots (
    id INTEGER PRIMARY KEY, event_id INTEGER, scheduled_start_time INTEGER, scheduled_end_time INTEGER,
    seats_left INTEGER, debug_room BOOLEAN DEFAULT 0,
    -- The queue of the talk or the send-off.
    current_number INTEGER DEFAULT 0, interval INTEGER DEFAULT 10, message TEXT DEFAULT '');
CREATE TABLE entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER REFERENCES users ON DELETE CASCADE, slot_id INTEGER,
    status TEXT, update_time INTEGER, held_coins INTEGER DEFAULT 0, number INTEGER, wins_sendoff BOOLEAN DEFAULT 1,
    penlight INTEGER DEFAULT 1, UNIQUE (user_id, slot_id));
CREATE VIEW tickets AS
    SELECT entries.id AS entry_id, user_id, event_id, slot_id, number, wins_sendoff, penlight, debug_room,
           current_number, interval, message
    FROM entries JOIN slots ON slots.id = slot_id WHERE status = 'WIN';
CREATE TABLE serial_codes (code TEXT PRIMARY KEY, event_id INTEGER, is_used BOOLEAN DEFAULT 0);
CREATE TABLE comments (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER REFERENCES users ON DELETE CASCADE, event_id INTEGER,
    body TEXT, price INTEGER, token TEXT, UNIQUE (user_id, token));
CREATE TABLE room_objects (
    entry_id INTEGER REFERENCES entries ON DELETE CASCADE, type TEXT, prefab_name TEXT, param TEXT);

-- A booking outlives its user, so that a receipt can never be used again.
CREATE TABLE ledger (
    id INTEGER PRIMARY KEY, user_id INTEGER, kind TEXT, key TEXT, title TEXT, quantity INTEGER, book_time INTEGER,
    UNIQUE (kind, key));
CREATE TABLE offers (
    id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER REFERENCES users ON DELETE CASCADE, event_id INTEGER,
    amount INTEGER);
)";

}  // namespace selvik::devserver
